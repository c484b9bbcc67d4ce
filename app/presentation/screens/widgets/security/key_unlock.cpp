/*
 * Lets an action through on the current user's own rights or, failing that, on the admin password
 * asked for by adminApproves(). The three entry points differ in what they test first and what
 * they return: a yes or no for a key, the acting user to write with, or the result of a write that
 * is tried and repeated. Approval lives only in the returned value; the session stays as it was.
 */
#include "presentation/screens/widgets/security/key_unlock.h"

#include "infrastructure/services/users/access_guard.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

namespace {

// The password of "admin" for one action of whoever is logged in now; a
// change of user or a closed screen meanwhile cancels it.
QCoro::Task<bool> adminApproves(QWidget* context, SecurityDeps deps, QString reason) {
    AuthNotifier& auth = deps.auth.get();
    // A copy, since the state may name another user once the dialog closes.
    const std::optional<UserModel> asking = auth.state().user;
    QPointer<QWidget> screen(context);
    AdminUnlockTexts texts;
    const QString ask =
        asking ? QStringLiteral("Ingrese la contraseña de admin para permitir esta acción a %1.").arg(asking->username)
               : QStringLiteral("Ingrese la contraseña de admin para permitir esta acción.");
    texts.message = reason.isEmpty() ? ask : reason + QLatin1Char(' ') + ask;
    texts.confirmLabel = QStringLiteral("Desbloquear");
    texts.icon = AppIcons::icon(QStringLiteral("lock_open"), look::primary());
    auto unlocking = AdminUnlockDialog::show(context, deps.authRepository.get(), texts);
    const bool accepted = co_await std::move(unlocking);
    const std::optional<UserModel> now = auth.state().user;
    // Nobody before and nobody after also counts as the same; otherwise the ids must match.
    const bool sameUser = now.has_value() == asking.has_value() && (!now || now->id == asking->id);
    co_return accepted&& screen&& sameUser;
}

}  // namespace

// Holding the key answers true without a dialog, and with nobody logged in the answer is false,
// also without one.
QCoro::Task<bool> allowOrUnlock(QWidget* context, SecurityDeps deps, QString key) {
    AuthNotifier& auth = deps.auth.get();
    if (auth.state().can(key)) co_return true;
    if (!auth.state().user) co_return false;
    // Built outside the awaited expression: GCC 12 destroys temporaries of a
    // co_await operand twice.
    auto approving = adminApproves(context, deps, QString());
    co_return co_await std::move(approving);
}

QCoro::Task<std::optional<ActingUser>> adminOrUnlock(QWidget* context, SecurityDeps deps, QString reason) {
    const ActingUser actor = deps.auth->state().actingUser();
    if (actor.holdsEveryKey) co_return actor;
    auto approving = adminApproves(context, deps, std::move(reason));
    if (!co_await std::move(approving)) co_return std::nullopt;
    // The actor was read before the dialog; adminApproves() has confirmed that the same user is
    // still logged in.
    co_return actor.approvedByAdmin();
}

// Runs write once or twice, so a refused first run must leave nothing half done. Only
// GrantRefusedError leads to the password; other exceptions, and any from the second run, reach
// the caller.
QCoro::Task<bool> writeOrUnlock(QWidget* context, SecurityDeps deps, std::function<void(const ActingUser&)> write) {
    const ActingUser actor = deps.auth->state().actingUser();
    QString refusal;
    try {
        write(actor);
        co_return true;
    } catch (const GrantRefusedError& error) {
        // Kept for later because co_await is not allowed inside a catch block; it becomes the
        // opening of the dialog's message.
        refusal = error.message();
    }
    if (!deps.auth->state().user) co_return false;
    auto approving = adminApproves(context, deps, refusal);
    if (!co_await std::move(approving)) co_return false;
    write(actor.approvedByAdmin());
    co_return true;
}
