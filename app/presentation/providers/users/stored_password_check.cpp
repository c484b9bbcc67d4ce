/*
 * Verifies a password against an optional stored hash without blocking the caller.
 */
#include "presentation/providers/users/stored_password_check.h"

#include "core/password_hasher.h"

#include <QtConcurrent/QtConcurrentRun>

QFuture<bool> storedPasswordIs(const std::optional<QString>& storedHash, const QString& password) {
    if (!storedHash) return QtFuture::makeReadyFuture(false);
    // Both strings are captured by value, because the caller's references may be gone when the
    // worker runs.
    return QtConcurrent::run([password, stored = *storedHash] {
        try {
            return PasswordHasher::verify(password, stored);
        } catch (const PasswordHashError&) {
            return false;
        }
    });
}
