/*
 * Forwards both calls unchanged to the DAO, which works out the effective keys and swaps the
 * grants; nothing is checked here.
 */
#include "infrastructure/domain/repositories/users/user_permission_repository.h"

#include "infrastructure/database/daos/user_permission_dao.h"

QStringList UserPermissionRepository::getEffectivePermissions(qint64 userId) {
    return _dao.getEffectivePermissionKeys(userId);
}

void UserPermissionRepository::assignPermissions(qint64 userId, const std::vector<qint64>& permissionIds) {
    _dao.replaceUserPermissions(userId, permissionIds);
}
