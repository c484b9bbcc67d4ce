#pragma once
// Roles.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/roles_table.h"

#include <vector>

class RoleDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Ordered by name, by character code.
    std::vector<RoleData> getAllRoles();
};
