/*
 * Links users to roles by a conflict-ignoring insert that leaves their other links in place.
 */
#include "infrastructure/database/daos/user_role_dao.h"

#include "infrastructure/database/app_database.h"

qint64 UserRoleDao::assignRole(qint64 userId, qint64 roleId) {
    return database().userRoles().insert(UserRolesCompanion::insert(userId, roleId), InsertMode::insertOrIgnore);
}
