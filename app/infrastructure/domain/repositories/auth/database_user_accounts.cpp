/*
 * Answers the session's account and permission lookups straight from the table descriptions. Rows
 * are turned into UserModel by one helper, and a user's keys are joined in memory from the
 * permission, role and user grant tables.
 */
#include "infrastructure/domain/repositories/auth/database_user_accounts.h"

#include "infrastructure/database/app_database.h"

#include <QSet>

// Read through the table descriptions until the user data access objects
// offer these lookups.

namespace {
UserModel toModel(const UserData& row) {
    return UserModel{row.id, row.username, row.passwordHash, row.isActive, row.createdAt};
}
}  // namespace

std::optional<UserModel> DatabaseUserAccounts::findByUsernameInsensitive(const QString& username) {
    const auto rows = _database.users().select(QStringLiteral("WHERE lower(username) = ? LIMIT 1"),
                                               {username.toLower()});
    if (rows.empty()) return std::nullopt;
    return toModel(rows.front());
}

QList<UserModel> DatabaseUserAccounts::getAllUsersAsModel() {
    QList<UserModel> users;
    for (const auto& row : _database.users().select(QString(), {})) users << toModel(row);
    return users;
}

// Role keys are gathered first and the user's own rows applied after them, so a personal denial
// beats a role. With roles giving a and b, and own rows allowing c and denying a, the result is b,
// c.
QStringList DatabaseUserAccounts::getEffectivePermissions(qint64 userId) {
    QHash<qint64, QString> keyOf;
    // Grants hold only permission ids. An id without a row here looks up as an empty string, and
    // the loops below skip it.
    for (const auto& permission : _database.permissions().select(QString(), {})) keyOf[permission.id] = permission.key;
    QStringList keys;
    for (const auto& link : _database.userRoles().select(QStringLiteral("WHERE user_id = ?"), {userId}))
        for (const auto& grant : _database.rolePermissions().select(QStringLiteral("WHERE role_id = ?"), {link.roleId}))
            if (const QString key = keyOf.value(grant.permissionId); !key.isEmpty() && !keys.contains(key)) keys << key;
    for (const auto& own : _database.userPermissions().select(QStringLiteral("WHERE user_id = ?"), {userId})) {
        const QString key = keyOf.value(own.permissionId);
        if (key.isEmpty()) continue;
        if (own.allowed && !keys.contains(key)) keys << key;
        if (!own.allowed) keys.removeAll(key);
    }
    return keys;
}
