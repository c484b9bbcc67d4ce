#pragma once
// Saves an account from the user editor together with its role link, in one
// transaction: a refused link leaves no account behind without its role.
// Refusals of the store come back as UserAccountError with a message for the
// user (never the stored values, which hold the password hash).

#include "core/app_error.h"
#include "domain/models/user_model.h"

#include <exception>
#include <optional>
#include <stdexcept>

class AppDatabase;
class UserRepository;

class UserAccountError : public AppError {
public:
    explicit UserAccountError(const QString& message) : AppError(message.toStdString()) {}
};

class UserAccountService {
public:
    UserAccountService(AppDatabase& database, UserRepository& users) : _database(database), _users(users) {}

    // `user.passwordHash` carries the plain password; with a role the account
    // gets that one link. Returns the new id.
    qint64 addAccount(const UserModel& user, std::optional<qint64> roleId);
    // As UserRepository::updateUser; with a role it replaces the account's
    // links, without one they stay as they are.
    void updateAccount(const UserModel& user, bool hashPassword, std::optional<qint64> roleId);
    // The role the editor shows for the account; fails when it has more than one.
    std::optional<qint64> roleOf(qint64 userId);
    // Deletes through `remove` (the user list's delete), reporting a refusal.
    template <class Remove>
    static void deleteAccount(Remove&& remove) {
        try {
            remove();
        } catch (...) {
            throw UserAccountError(deleteFailureMessage(std::current_exception()));
        }
    }

    // The user's wording of a refused write of an account or a role.
    static QString saveFailureMessage(std::exception_ptr failure);
    static QString deleteFailureMessage(std::exception_ptr failure);
    static QString roleFailureMessage(std::exception_ptr failure);

private:
    template <class Work>
    auto _guarded(Work&& work);

    AppDatabase& _database;
    UserRepository& _users;
};
