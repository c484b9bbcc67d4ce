#pragma once
// The accumulated invoices of a closure: listed, added, changed, removed.
// Opened from the closing count and the shift count.

#include <qcoro/qcorotask.h>
#include <QtGlobal>

class AppContext;
class QWidget;

// Ends when the dialog has closed; what it stored reaches the callers through
// the accumulated invoices' state.
QCoro::Task<void> showAccumulatedInvoiceDialog(QWidget* context, AppContext& providers, qint64 closureId);
