#include "infrastructure/domain/repositories/users/role_permission_repository.h"

#include "infrastructure/database/daos/role_permission_dao.h"

std::vector<RolePermissionData> RolePermissionRepository::getPermissionsByRole(qint64 roleId) {
    return _dao.getPermissionsByRole(roleId);
}

void RolePermissionRepository::assignPermissions(qint64 roleId, const std::vector<qint64>& permissionIds) {
    _dao.replacePermissionsForRole(roleId, permissionIds);
}
