#pragma once
// Prints a stored sale again with today's invoice settings and design: the
// lines with their products' names, the payments with their methods' names,
// in the business's currency. Reports its own failures on the toast.

#include <qcoro/qcorotask.h>
#include <QString>

class AppContext;
class QWidget;

namespace InvoiceReprintService {
// Never throws; nothing is stored or changed.
QCoro::Task<void> reprint(const QWidget* context, qint64 invoiceId, AppContext& providers);
// The message on the error colour.
void _showError(const QWidget* context, const QString& text);
}  // namespace InvoiceReprintService
