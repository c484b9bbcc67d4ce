#pragma once
// User accounts and their role name. User names are kept unique regardless
// of case: accounts are found by name and the all-rights rule goes by "admin".

#include "core/app_error.h"
#include "domain/models/user_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/users_row.h"

#include <optional>
#include <stdexcept>
#include <vector>

// A user name whose lower-case form another user already has.
class DuplicateUsernameError : public AppError {
public:
    explicit DuplicateUsernameError(const QString& username);
};

class UserDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Throws DuplicateUsernameError before anything is written.
    qint64 insertUser(const UsersCompanion& user);
    // Exact, case-sensitive.
    std::optional<UserData> getUserByUsername(const QString& username);
    std::optional<UserModel> findByUsernameInsensitive(const QString& username);
    std::optional<UserData> getUserById(qint64 id);
    std::vector<UserModel> getAllUsersAsModel();
    // One entry per role link; a user without one comes once, without a role name.
    std::vector<UserWithRoleModel> getAllUsersWithRole();
    // Checked as an insert; refuses a name another user has (DuplicateUsernameError).
    bool updateUser(const UsersCompanion& user);
    // Sets the hash of the account found for "admin" ignoring case (the one
    // the login lets in); the number of rows changed, 0 without that account.
    int updateAdminPassword(const QString& passwordHash);
    int deleteUser(qint64 id);

    static UserModel toModel(const UserData& row);

private:
    void _ensureUsernameFree(const UsersCompanion& user, std::optional<qint64> ownId);
};
