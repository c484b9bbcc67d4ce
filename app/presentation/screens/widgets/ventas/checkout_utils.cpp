/*
 * Shows the outcome of a checkout, a stored sale through the top bar's notifier and a refusal as a
 * toast, and does nothing when the context is null.
 */
#include "presentation/screens/widgets/ventas/checkout_utils.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <QDebug>
#include <QWidget>

namespace CheckoutUtils {

void showSuccessSnackBar(const QWidget* context, const VentasScreenDeps& deps, qint64 invoiceId) {
    if (!context) return;
    // The sale is already stored when this runs, so a failing message is only logged and the
    // checkout goes on to print the receipt.
    try {
        deps.topMessage.get().showFor(QStringLiteral("Venta #%1 guardada correctamente").arg(invoiceId), kSuccessShown);
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ Ref ya no disponible al intentar mostrar mensaje: ") +
                       exceptionMessage(error));
    }
}

void showErrorSnackBar(const QWidget* context, const QString& message) {
    if (!context) return;
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = ToastKind::error;
    options.width = kErrorWidth;
    options.top = true;
    Toast::showMessage(context, message, options);
}

}  // namespace CheckoutUtils
