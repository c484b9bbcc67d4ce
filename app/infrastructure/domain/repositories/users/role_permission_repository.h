#pragma once
// What each role grants.

#include "domain/models/permission_model.h"

#include <vector>

class RolePermissionDao;

class RolePermissionRepository {
public:
    explicit RolePermissionRepository(RolePermissionDao& dao) : _dao(dao) {}

    std::vector<RolePermissionModel> getPermissionsByRole(qint64 roleId);
    // The role grants exactly these afterwards; a failure leaves the old grants.
    void assignPermissions(qint64 roleId, const std::vector<qint64>& permissionIds);

private:
    RolePermissionDao& _dao;
};
