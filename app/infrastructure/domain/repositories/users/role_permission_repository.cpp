/*
 * Reads a role's grants as models and hands changes to the data access.
 */
#include "infrastructure/domain/repositories/users/role_permission_repository.h"

#include "infrastructure/database/daos/role_permission_dao.h"

std::vector<RolePermissionModel> RolePermissionRepository::getPermissionsByRole(qint64 roleId) {
    std::vector<RolePermissionModel> grants;
    for (const RolePermissionData& row : _dao.getPermissionsByRole(roleId))
        grants.push_back({row.roleId, row.permissionId});
    return grants;
}

// This calls a replace, not an add, so the list must name every permission the role is to keep.
void RolePermissionRepository::assignPermissions(qint64 roleId, const std::vector<qint64>& permissionIds) {
    _dao.replacePermissionsForRole(roleId, permissionIds);
}
