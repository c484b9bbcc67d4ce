#pragma once
// The one rule for changes of access: a role, a grant or a user's role is
// given only by someone who holds every key it carries, and an account is
// changed or deleted only by someone who holds every key it has. The services
// that write roles and grants ask it inside their transaction.

#include "domain/models/acting_user.h"
#include "infrastructure/services/users/user_account_error.h"

#include <QStringList>
#include <vector>

class AppDatabase;

// The change needs keys the acting user lacks; nothing was written.
class GrantRefusedError : public UserAccountError {
public:
    using UserAccountError::UserAccountError;
};

class AccessGuard {
public:
    explicit AccessGuard(AppDatabase& database) : _database(database) {}

    // Throws GrantRefusedError, `refusal` followed by the display names of
    // the keys `actor` lacks, unless he holds them all.
    void requireAll(const ActingUser& actor, const QStringList& keys, const QString& refusal);

    QStringList keysOfPermissions(const std::vector<qint64>& permissionIds);
    QStringList keysOfRole(qint64 roleId);
    // The account's effective keys: its role's, its own grants, less its revocations.
    QStringList keysOfUser(qint64 userId);
    // The keys the account is granted on its own, besides its role.
    QStringList ownGrantsOfUser(qint64 userId);
    // The display names of `keys`, in their order.
    QStringList namesOf(const QStringList& keys);
    QString roleName(qint64 roleId);
    QString userName(qint64 userId);

private:
    AppDatabase& _database;
};
