/*
 * Works out what a user may do and stores the user's personal exceptions. Permissions reach a user
 * by two paths: through the roles linked to the user, and through personal rows whose allowed
 * column either grants or revokes a key. The effective keys combine both, while the granted keys
 * come from the personal rows alone. Replacing the grants clears the personal rows and writes the
 * new ones in one transaction.
 */
#include "infrastructure/database/daos/user_permission_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/effective_permission_keys.h"

QStringList UserPermissionDao::getEffectivePermissionKeys(qint64 userId) {
    static const QString roleKeysSql = QStringLiteral(
        "SELECT \"permissions\".\"key\" FROM \"permissions\" "
        "INNER JOIN \"role_permissions\" ON \"role_permissions\".\"permission_id\" = \"permissions\".\"id\" "
        "INNER JOIN \"user_roles\" ON \"user_roles\".\"role_id\" = \"role_permissions\".\"role_id\" "
        "WHERE \"user_roles\".\"user_id\" = ?");
    static const QString overridesSql = QStringLiteral(
        "SELECT \"permissions\".\"key\", \"user_permissions\".\"allowed\" FROM \"user_permissions\" "
        "INNER JOIN \"permissions\" ON \"permissions\".\"id\" = \"user_permissions\".\"permission_id\" "
        "WHERE \"user_permissions\".\"user_id\" = ?");

    QStringList roleKeys;
    // A key that two of the user's roles grant is read twice here.
    database().connection().query(roleKeysSql, {userId},
                                  [&](const ResultRow& row) { roleKeys << row.statement().textAt(0); });
    std::vector<PermissionOverride> overrides;
    database().connection().query(overridesSql, {userId}, [&](const ResultRow& row) {
        // Zero is a revocation, any other number a grant.
        overrides.push_back({row.statement().textAt(0), row.statement().intAt(1) != 0});
    });
    return effectivePermissionKeys(roleKeys, overrides);
}

QStringList UserPermissionDao::getGrantedPermissionKeys(qint64 userId) {
    static const QString sql = QStringLiteral(
        "SELECT \"permissions\".\"key\" FROM \"user_permissions\" "
        "INNER JOIN \"permissions\" ON \"permissions\".\"id\" = \"user_permissions\".\"permission_id\" "
        "WHERE \"user_permissions\".\"user_id\" = ? AND \"user_permissions\".\"allowed\" = 1 "
        "ORDER BY \"permissions\".\"id\"");
    QStringList keys;
    database().connection().query(sql, {userId}, [&](const ResultRow& row) { keys << row.statement().textAt(0); });
    return keys;
}

qint64 UserPermissionDao::setUserPermission(qint64 userId, qint64 permissionId) {
    // The numbered placeholders let two bound values serve both the insert and the update. On an
    // existing pair only allowed can really change, from 0 to 1.
    static const QString sql = QStringLiteral(
        "INSERT INTO \"user_permissions\" (\"user_id\", \"permission_id\", \"allowed\") VALUES (?1, ?2, 1) "
        "ON CONFLICT (\"user_id\", \"permission_id\") DO UPDATE SET "
        "\"user_id\" = ?1, \"permission_id\" = ?2, \"allowed\" = 1");
    // The statement is raw SQL, so the table it writes is named by hand.
    database().connection().execute(sql, {userId, permissionId}, {QStringLiteral("user_permissions")});
    return database().connection().lastInsertRowId();
}

int UserPermissionDao::removeAllPermissionsForUser(qint64 userId) {
    return database().userPermissions().deleteWhere(QStringLiteral("\"user_id\" = ?"), {userId});
}

void UserPermissionDao::replaceUserPermissions(qint64 userId, const std::vector<qint64>& permissionIds) {
    database().connection().transaction([&] {
        // This removes revocations along with grants, so a key the user had lost personally comes
        // back if a role still grants it. An empty list therefore leaves the user with the roles'
        // permissions alone.
        removeAllPermissionsForUser(userId);
        for (const qint64 permissionId : permissionIds) setUserPermission(userId, permissionId);
    });
}
