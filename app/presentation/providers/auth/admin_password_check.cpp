/*
 * Runs a repository login for "admin" and reduces its result to yes or no, publishing no session
 * state.
 */
#include "presentation/providers/auth/admin_password_check.h"

#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "presentation/providers/auth/auth_state.h"

QCoro::Task<bool> isAdminPassword(AuthRepository& repository, QString password) {
    const AuthResult result = co_await repository.login(QStringLiteral("admin"), std::move(password));
    // The user is tested before it is dereferenced.
    co_return result.success&& result.user&& isAdminAccount(*result.user);
}
