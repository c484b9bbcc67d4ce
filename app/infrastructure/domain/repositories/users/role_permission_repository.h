#pragma once
// What each role grants.

#include "infrastructure/database/tables/users/role_permissions_row.h"

#include <vector>

class RolePermissionDao;

class RolePermissionRepository {
public:
    explicit RolePermissionRepository(RolePermissionDao& dao) : _dao(dao) {}

    std::vector<RolePermissionData> getPermissionsByRole(qint64 roleId);
    // The role grants exactly these afterwards; a failure leaves the old grants.
    void assignPermissions(qint64 roleId, const std::vector<qint64>& permissionIds);

private:
    RolePermissionDao& _dao;
};
