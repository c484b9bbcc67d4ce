#pragma once
// Permission keys.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/permissions_row.h"

#include <vector>

class PermissionDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // In no particular order.
    std::vector<PermissionData> getAllPermissions();
    // Returns the new id; a key that exists fails with SQLite's uniqueness error.
    qint64 insertPermission(const PermissionsCompanion& permission);
};
