#include "presentation/providers/users/user_notifier.h"

#include "infrastructure/domain/repositories/users/user_repository.h"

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
