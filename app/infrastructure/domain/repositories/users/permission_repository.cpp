/*
 * Reads the permissions, sorts them by ascending id and turns them into models.
 */
#include "infrastructure/domain/repositories/users/permission_repository.h"

#include "infrastructure/database/daos/permission_dao.h"

#include <algorithm>

std::vector<PermissionModel> PermissionRepository::getAllPermissions() {
    std::vector<PermissionData> rows = _dao.getAllPermissions();
    // The data access gives no order; ids follow the seed.
    std::sort(rows.begin(), rows.end(), [](const PermissionData& a, const PermissionData& b) { return a.id < b.id; });
    std::vector<PermissionModel> permissions;
    permissions.reserve(rows.size());
    // Filled by position, so id, name and module must stay in the member order of PermissionModel.
    for (const PermissionData& row : rows) permissions.push_back({row.id, row.name, row.module});
    return permissions;
}
