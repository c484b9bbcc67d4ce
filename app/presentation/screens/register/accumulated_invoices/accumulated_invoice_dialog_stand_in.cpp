// AccumulatedInvoiceDialogStandIn: the accumulated invoices dialog is not
// built yet; its callers get a notice instead.
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"

#include "presentation/overlays/toast.h"

QCoro::Task<void> showAccumulatedInvoiceDialog(QWidget* context, AppContext&, qint64) {
    Toast::showMessage(context, QStringLiteral("Facturas acumuladas no disponibles todavía"), ToastKind::info);
    co_return;
}
