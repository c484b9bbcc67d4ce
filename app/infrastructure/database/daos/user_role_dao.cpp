#include "infrastructure/database/daos/user_role_dao.h"

#include "infrastructure/database/app_database.h"

qint64 UserRoleDao::assignRole(qint64 userId, qint64 roleId) {
    return database().userRoles().insert(UserRolesCompanion::insert(userId, roleId), InsertMode::insertOrIgnore);
}

std::optional<UserRoleData> UserRoleDao::getRoleByUser(qint64 userId) {
    return database().userRoles().selectSingle(QStringLiteral("WHERE \"user_id\" = ?"), {userId});
}

int UserRoleDao::removeAllRolesForUser(qint64 userId) {
    return database().userRoles().deleteWhere(QStringLiteral("\"user_id\" = ?"), {userId});
}

void UserRoleDao::replaceRoleForUser(qint64 userId, qint64 roleId) {
    database().connection().transaction([&] {
        removeAllRolesForUser(userId);
        assignRole(userId, roleId);
    });
}
