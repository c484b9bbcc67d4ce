#pragma once
// User accounts for the administration screens and the setup wizard. Names
// are stored trimmed and in lower case; passwords only as bcrypt hashes.
// Errors of the store reach the caller.
//
// The protected account (id 1, or the one named "admin") keeps its name and
// stays active and stored: the whole-rights rule goes by that name, and a
// shop locked out of its administrator cannot get back in. No other account
// may take the name.

#include "core/app_error.h"
#include "domain/models/user_model.h"

#include <optional>
#include <stdexcept>
#include <vector>

class UserDao;

// A write the protected account, or its reserved name, does not allow.
class ProtectedAccountError : public AppError {
public:
    explicit ProtectedAccountError(const QString& message) : AppError(message.toStdString()) {}
};

class UserRepository {
public:
    explicit UserRepository(UserDao& dao) : _dao(dao) {}

    std::vector<UserWithRoleModel> getAllUsers();
    // `user.passwordHash` carries the plain password. Returns the new id.
    qint64 createUser(const UserModel& user);
    // With `hashPassword` the field is a plain password to hash; without it
    // the field must be the stored hash, passed back unchanged. The creation
    // time stays as stored.
    void updateUser(const UserModel& user, bool hashPassword);
    std::optional<UserModel> getUserById(qint64 id);
    std::optional<UserModel> getUserByUsername(const QString& username);
    // Fails, and the user stays, while sales, shifts or cash movements refer to it.
    void deleteUser(qint64 id);
    // The account the login finds for "admin" (any letter case), if any.
    std::optional<UserModel> adminAccount();
    // Stores the password of that account. Throws when there is none or the
    // store changed no row, so that a change that did not land is never
    // taken for done.
    void updateAdminPassword(const QString& password);

private:
    void _ensureNameAllowed(const UserModel& user);

    UserDao& _dao;
};
