#pragma once
// Prints a stored sale again with today's invoice settings and design: the
// lines with their products' names, the payments with their methods' names,
// in the business's currency. Reports its own failures on the toast.

#include <qcoro/qcorotask.h>
#include <QString>

struct HomeScreenDeps;
class QWidget;

namespace InvoiceReprintService {
// Never throws; nothing is stored or changed.
QCoro::Task<void> reprint(const QWidget* context, qint64 invoiceId, HomeScreenDeps deps);
// The message on the error colour.
void _showError(const QWidget* context, const QString& text);
}  // namespace InvoiceReprintService
