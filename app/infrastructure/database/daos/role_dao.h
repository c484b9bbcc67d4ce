#pragma once
// Named roles.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/roles_row.h"

#include <vector>

class RoleDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // By name, by character code (upper case first).
    std::vector<RoleData> getAllRoles();
    qint64 insertRole(const RolesCompanion& role);
    // Checked as an insert; an absent description keeps the stored one.
    bool updateRole(const RolesCompanion& role);
};
