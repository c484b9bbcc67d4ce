#pragma once
// Which permissions each role grants.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/role_permissions_row.h"

#include <vector>

class RolePermissionDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // An existing pair stays as it is (the result is then 0).
    qint64 assignPermission(qint64 roleId, qint64 permissionId);
    std::vector<RolePermissionData> getPermissionsByRole(qint64 roleId);
    void removeAllPermissionsForRole(qint64 roleId);
    // The role grants exactly these afterwards, in one transaction.
    void replacePermissionsForRole(qint64 roleId, const std::vector<qint64>& permissionIds);
};
