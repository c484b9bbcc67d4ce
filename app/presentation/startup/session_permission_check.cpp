/*
 * Answers permission questions from the current login state and passes requests for an
 * administrator session to a dialog.
 */
#include "presentation/startup/session_permission_check.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/request_admin_session.h"

bool SessionPermissionCheck::can(const QString& key) const { return _providers.read(authProvider).state().can(key); }

QCoro::Task<bool> SessionPermissionCheck::offerAdminSession(const QString& label) {
    // The pointer is null before setDialogContext and after the window is destroyed; the offer
    // then counts as refused.
    if (!_dialogContext) co_return false;
    co_return co_await requestAdminSession(_dialogContext, securityDeps(_providers), label);
}
