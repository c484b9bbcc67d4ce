#pragma once
// Voiding a sale from the dashboard's table or the sale's panel: the
// administrator's password when the session lacks "ventas.cancelar", the
// confirmation, the void in the logged-in user's name, and the outcome on
// the toast. Failures are caught, logged and shown; none reaches the caller.

#include "domain/models/invoice_model.h"

#include <qcoro/qcorotask.h>
#include <QString>

struct HomeScreenDeps;
class QWidget;

struct SaleVoidTexts {
    // "¿Anular venta #" or "¿Anular Factura #"; the id and "?" follow.
    QString titlePrefix = QStringLiteral("¿Anular venta #");
};

// True when this call voided the sale. Stops quietly when `context` goes
// away while it waits.
QCoro::Task<bool> runSaleVoidFlow(QWidget* context, HomeScreenDeps deps, InvoiceModel invoice,
                                  SaleVoidTexts texts = {});
