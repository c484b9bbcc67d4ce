/*
 * Takes one sale through voiding as a single coroutine: permission or password, confirmation,
 * reversal, then a toast. Each step either lets the next one run or ends the flow with false. The
 * two dialogs must both be accepted before the reversal starts, and nothing is changed until then.
 * The result is true only when the reversal returned without an exception.
 */
#include "presentation/screens/widgets/home/sale_void_flow.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/models/invoice_already_voided_error.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<bool> runSaleVoidFlow(QWidget* context, HomeScreenDeps deps, InvoiceModel invoice, SaleVoidTexts texts) {
    // The widget can be destroyed while a dialog or the reversal is awaited, so it is tested again
    // after each wait before anything is shown on it.
    QPointer<QWidget> screen(context);
    AuthNotifier& auth = deps.auth.get();
    if (!auth.state().can(QStringLiteral("ventas.cancelar"))) {
        AdminUnlockTexts unlock;
        unlock.message = QStringLiteral("Ingrese la contraseña de admin para anular la venta #%1.").arg(invoice.id);
        unlock.confirmLabel = QStringLiteral("Desbloquear");
        unlock.icon = AppIcons::icon(QStringLiteral("lock_open"), look::primary());
        auto asking = AdminUnlockDialog::show(context, deps.authRepository.get(), unlock);
        const bool accepted = co_await std::move(asking);
        if (!accepted || !screen) co_return false;
    }
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("block"), look::error());
    options.iconColor = look::error();
    auto confirming =
        AppDialog::confirm(screen, texts.titlePrefix + QString::number(invoice.id) + u'?',
                           QStringLiteral("Se revertirán caja y stock. Esta acción no se puede deshacer."),
                           QStringLiteral("Anular"), options);
    const std::optional<bool> confirmed = co_await std::move(confirming);
    // A dialog closed without an answer gives an empty optional, which differs from true just as
    // false does, so it also ends the flow.
    if (confirmed != true || !screen) co_return false;
    const std::optional<UserModel> user = auth.state().user;
    try {
        auto voiding = deps.invoices.get().voidInvoiceWithReversal(
            invoice.id, user ? std::optional<qint64>(user->id) : std::nullopt);
        co_await std::move(voiding);
    } catch (const InvoiceAlreadyVoidedError& already) {
        // Someone else may have voided the sale since it was handed over. That is told as a
        // warning and not logged, and the result is false because this call changed nothing.
        if (screen) Toast::showMessage(screen, exceptionMessage(already), ToastKind::warning);
        co_return false;
    } catch (const std::exception& error) {
        const QString message = exceptionMessage(error);
        LogSink::log(QStringLiteral("Error al anular la venta #%1").arg(invoice.id), message);
        if (screen)
            Toast::showMessage(screen, QStringLiteral("Error al anular la venta: ") + message, ToastKind::error);
        co_return false;
    }
    if (screen) Toast::showMessage(screen, QStringLiteral("Venta anulada correctamente"), ToastKind::error);
    // Reached even if the screen went away during the reversal; only the toast depends on it.
    co_return true;
}
