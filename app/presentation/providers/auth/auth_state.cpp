/*
 * Answers permission questions from the session's fields and names the acting user for services
 * that log changes.
 */
#include "presentation/providers/auth/auth_state.h"

// "Admin" and "ADMIN" match as well.
bool isAdminAccount(const UserModel& user) { return user.username.toLower() == QLatin1String("admin"); }

bool AuthState::can(const QString& key) const {
    if (!user) return false;
    if (holdsEveryKey()) return true;
    return permissions.contains(key);
}

// A support session may run as an ordinary account, so its deadline counts apart from the account
// name.
bool AuthState::holdsEveryKey() const { return user && (supportSessionUntil || isAdminAccount(*user)); }

ActingUser AuthState::actingUser() const {
    ActingUser actor;
    actor.holdsEveryKey = holdsEveryKey();
    actor.keys = permissions;
    if (!user) return actor;
    actor.name = user->username;
    // Support is tested first. Acting as "admin", it gives "soporte (como admin)"; a temporary
    // session opened by "ana" gives "admin (sesión temporal de ana)".
    if (supportSessionUntil)
        actor.name = QStringLiteral("soporte (como %1)").arg(user->username);
    else if (adminSessionFrom)
        actor.name = QStringLiteral("%1 (sesión temporal de %2)").arg(user->username, adminSessionFrom->username);
    return actor;
}

AuthState AuthState::copyWith(std::optional<bool> loading, std::optional<QString> newError,
                              std::optional<QList<UserModel>> users) const {
    AuthState copy = *this;
    if (loading) copy.isLoading = *loading;
    copy.error = std::move(newError);
    if (users) copy.allUsers = std::move(*users);
    return copy;
}
