#pragma once
// A user account as the rest of the system passes it around.

#include <QDateTime>
#include <QString>
#include <optional>

struct UserModel {
    qint64 id = 0;
    QString username;
    QString passwordHash;
    bool isActive = true;
    QDateTime createdAt;

    bool operator==(const UserModel&) const = default;
};

// A user and the name of its role, for the user list of the administration screen.
struct UserWithRoleModel {
    UserModel user;
    // Absent when the user has no role link or the linked role is gone.
    std::optional<QString> roleName;

    qint64 id() const { return user.id; }
};

// User names are stored and looked up trimmed and in lower case.
inline QString normalizedUsername(const QString& username) { return username.trimmed().toLower(); }

// The administrator's account is never renamed, deactivated or deleted.
inline constexpr qint64 kProtectedAccountId = 1;
inline constexpr const char* kProtectedAccountName = "admin";

inline bool isProtectedAccount(const UserModel& user) {
    return user.id == kProtectedAccountId || user.username == QLatin1String(kProtectedAccountName);
}
