#include "presentation/providers/auth/auth_state.h"

bool isAdminAccount(const UserModel& user) { return user.username.toLower() == QLatin1String("admin"); }

bool AuthState::can(const QString& key) const {
    if (!user) return false;
    if (supportSessionUntil) return true;
    if (isAdminAccount(*user)) return true;
    return permissions.contains(key);
}

AuthState AuthState::copyWith(std::optional<bool> loading, std::optional<QString> newError,
                              std::optional<QList<UserModel>> users) const {
    AuthState copy = *this;
    if (loading) copy.isLoading = *loading;
    copy.error = std::move(newError);
    if (users) copy.allUsers = std::move(*users);
    return copy;
}
