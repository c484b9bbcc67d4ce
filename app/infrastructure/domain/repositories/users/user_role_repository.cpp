/*
 * Passes changes of a user's role link to the DAO unchanged, and reduces the link read back to its
 * role id.
 */
#include "infrastructure/domain/repositories/users/user_role_repository.h"

#include "infrastructure/database/daos/user_role_dao.h"

void UserRoleRepository::assignRole(qint64 userId, qint64 roleId) { _dao.assignRole(userId, roleId); }

void UserRoleRepository::removeAllRolesForUser(qint64 userId) { _dao.removeAllRolesForUser(userId); }

void UserRoleRepository::replaceRoleForUser(qint64 userId, qint64 roleId) { _dao.replaceRoleForUser(userId, roleId); }

std::optional<qint64> UserRoleRepository::getRoleIdByUser(qint64 userId) {
    const auto link = _dao.getRoleByUser(userId);
    // A user without a link gives nullopt, not an id of 0.
    if (!link) return std::nullopt;
    return link->roleId;
}
