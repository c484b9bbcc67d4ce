/*
 * Runs the user writes against the repository, each followed by a reload of the list, and checks a
 * password against the administrator's stored hash.
 */
#include "presentation/providers/users/user_notifier.h"

#include "infrastructure/domain/repositories/users/user_repository.h"
#include "presentation/providers/users/stored_password_check.h"

void UserNotifier::loadUsers() {
    _reload([this] { return _repository.getAllUsers(); });
}

void UserNotifier::deleteUser(qint64 userId) {
    _repository.deleteUser(userId);
    loadUsers();
}

void UserNotifier::updateAdminPassword(const QString& password) {
    _repository.updateAdminPassword(password);
    loadUsers();
}

QFuture<bool> UserNotifier::adminPasswordIs(const QString& password) {
    const auto admin = _repository.adminAccount();
    // A missing account is passed on as a missing hash, which answers false.
    return storedPasswordIs(admin ? std::optional<QString>(admin->passwordHash) : std::nullopt, password);
}
