#pragma once
// The seeded permissions, for the permission editor.

#include "domain/models/permission_model.h"

#include <vector>

class PermissionDao;

class PermissionRepository {
public:
    explicit PermissionRepository(PermissionDao& dao) : _dao(dao) {}

    // In table order (the seed order), which the editor's grouping relies on.
    std::vector<PermissionModel> getAllPermissions();

private:
    PermissionDao& _dao;
};
