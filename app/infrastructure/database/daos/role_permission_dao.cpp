/*
 * Keeps the pairs that tie permissions to roles. Replacing a role's set is built from the delete
 * and the single insert below, joined in one transaction.
 */
#include "infrastructure/database/daos/role_permission_dao.h"

#include "infrastructure/database/app_database.h"

qint64 RolePermissionDao::assignPermission(qint64 roleId, qint64 permissionId) {
    return database().rolePermissions().insert(RolePermissionsCompanion::insert(roleId, permissionId),
                                               InsertMode::insertOrIgnore);
}

std::vector<RolePermissionData> RolePermissionDao::getPermissionsByRole(qint64 roleId) {
    return database().rolePermissions().select(QStringLiteral("WHERE \"role_id\" = ?"), {roleId});
}

void RolePermissionDao::removeAllPermissionsForRole(qint64 roleId) {
    database().rolePermissions().deleteWhere(QStringLiteral("\"role_id\" = ?"), {roleId});
}

void RolePermissionDao::replacePermissionsForRole(qint64 roleId, const std::vector<qint64>& permissionIds) {
    database().connection().transaction([&] {
        // The delete runs first so that pairs missing from the list disappear; an empty list
        // leaves the role without permissions, and a repeated id is skipped by its second insert.
        removeAllPermissionsForRole(roleId);
        for (const qint64 permissionId : permissionIds) assignPermission(roleId, permissionId);
    });
}
