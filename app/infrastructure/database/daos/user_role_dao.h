#pragma once
// Which role a user has.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/user_roles_row.h"

#include <optional>

class UserRoleDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // An existing pair stays as it is (the result is then 0).
    qint64 assignRole(qint64 userId, qint64 roleId);
    // Fails when the user has two role links.
    std::optional<UserRoleData> getRoleByUser(qint64 userId);
    int removeAllRolesForUser(qint64 userId);
    // The user's role becomes this one alone, in one transaction.
    void replaceRoleForUser(qint64 userId, qint64 roleId);
};
