#include "infrastructure/database/daos/role_permission_dao.h"

#include "infrastructure/database/app_database.h"

qint64 RolePermissionDao::assignPermission(qint64 roleId, qint64 permissionId) {
    return database().rolePermissions().insert(RolePermissionsCompanion::insert(roleId, permissionId),
                                               InsertMode::insertOrIgnore);
}

void RolePermissionDao::removeAllPermissionsForRole(qint64 roleId) {
    database().rolePermissions().deleteWhere(QStringLiteral("role_id = ?"), {roleId});
}
