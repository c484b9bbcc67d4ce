#pragma once
// User accounts.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/users_table.h"

#include <optional>

class UserDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Returns the new id.
    qint64 insertUser(const UsersCompanion& user);
    // Exact, case-sensitive; two users of that name are an error.
    std::optional<UserData> getUserByUsername(const QString& username);
};
