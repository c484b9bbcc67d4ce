/*
 * Asks for an administrator's password through a dialog and grants the sale permission to the user
 * who was logged in when the question was put. It is a coroutine, so whatever it relied on before
 * the dialog is looked at again afterwards.
 */
#include "presentation/screens/widgets/ventas/sale_unlock_flow.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<bool> requestSaleUnlock(QWidget* context, VentasScreenDeps deps) {
    if (SalePermission::allows(deps.auth->state(), deps.saleUnlock.get())) co_return true;
    // Goes null if the screen is destroyed during the wait, which a plain pointer would not show.
    QPointer<QWidget> screen(context);
    AuthNotifier& auth = deps.auth.get();
    const std::optional<UserModel> asking = auth.state().user;
    if (!asking) co_return false;
    AdminUnlockTexts texts;
    texts.message = QStringLiteral(
                        "Ingrese la contraseña de admin para permitir ventas a %1 mientras esté en la "
                        "pantalla de ventas.")
                        .arg(asking->username);
    texts.confirmLabel = QStringLiteral("Desbloquear");
    texts.icon = AppIcons::icon(QStringLiteral("lock_open"), look::primary());
    auto unlocking = AdminUnlockDialog::show(context, deps.authRepository.get(), texts);
    const bool accepted = co_await std::move(unlocking);
    // The session may have changed while the dialog was open.
    const std::optional<UserModel> now = auth.state().user;
    // If user 7 asked and user 9 is logged in when the dialog closes, nothing is granted to
    // either.
    if (!accepted || !screen || !now || now->id != asking->id) co_return false;
    deps.saleUnlock.get().grant(asking->id);
    co_return true;
}
