#pragma once
// Saves an account from the user editor together with its role link, in one
// transaction: a refused link leaves no account behind without its role.
// Refusals of the store come back as UserAccountError with a message for the
// user (never the stored values, which hold the password hash). Every change
// of a role or of an account's role is logged with who made it.

#include "domain/models/role_model.h"
#include "domain/models/user_model.h"
#include "infrastructure/services/users/access_guard.h"

#include <exception>
#include <optional>
#include <stdexcept>

class AppDatabase;
class UserRepository;

class UserAccountService {
public:
    UserAccountService(AppDatabase& database, UserRepository& users, AccessGuard& guard)
        : _database(database), _users(users), _guard(guard) {}

    // `user.passwordHash` carries the plain password; with a role the account
    // gets that one link. Returns the new id. The role must carry no key
    // `actor` lacks (GrantRefusedError).
    qint64 addAccount(const ActingUser& actor, const UserModel& user, std::optional<qint64> roleId);
    // As UserRepository::updateUser; with a role it replaces the account's
    // links, without one they stay as they are. `actor` must hold every key
    // the account has and, when the role changes, every key of the new one.
    void updateAccount(const ActingUser& actor, const UserModel& user, bool hashPassword, std::optional<qint64> roleId);
    // The role the editor shows for the account; fails when it has more than one.
    std::optional<qint64> roleOf(qint64 userId);
    // Deletes through `remove` (the user list's delete) when `actor` holds
    // every key of the account, reporting a refusal as UserAccountError.
    template <class Remove>
    void deleteAccount(const ActingUser& actor, qint64 userId, Remove&& remove) {
        QString name;
        try {
            name = _checkedForDeletion(actor, userId);
            remove();
        } catch (const GrantRefusedError&) {
            throw;
        } catch (...) {
            throw UserAccountError(deleteFailureMessage(std::current_exception()));
        }
        _logDeletion(actor, name);
    }
    // Adds a role (id 0) or renames it; returns its id.
    qint64 saveRole(const ActingUser& actor, const RoleModel& role);

    // The user's wording of a refused write of an account or a role.
    static QString saveFailureMessage(std::exception_ptr failure);
    static QString deleteFailureMessage(std::exception_ptr failure);
    static QString roleFailureMessage(std::exception_ptr failure);

private:
    template <class Work>
    auto _guarded(Work&& work, QString (*wording)(std::exception_ptr));
    void _requireHoldsAccount(const ActingUser& actor, qint64 userId);
    QString _checkedForDeletion(const ActingUser& actor, qint64 userId);
    void _logDeletion(const ActingUser& actor, const QString& name);

    AppDatabase& _database;
    UserRepository& _users;
    AccessGuard& _guard;
};
