#include "presentation/providers/users/user_notifier.h"

#include "core/password_hasher.h"
#include "infrastructure/domain/repositories/users/user_repository.h"

#include <QtConcurrent/QtConcurrentRun>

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
    if (!admin) return QtFuture::makeReadyFuture(false);
    return QtConcurrent::run([password, stored = admin->passwordHash] {
        try {
            return PasswordHasher::verify(password, stored);
        } catch (const PasswordHashError&) {
            return false;
        }
    });
}
