/*
 * Stores sales with their payments, voids them, and answers stored sales either once or as watched
 * queries. Writes and most reads go through the AppDatabase's own connection and its data-access
 * objects, while the list of the open closure runs on the worker's connection. Multi-step writes
 * are wrapped in a transaction, so an exception thrown part-way leaves nothing behind.
 * inTransaction and afterCommit let callers join further work to the same connection.
 */
#include "infrastructure/domain/repositories/sales/invoice_repository.h"

#include "core/console_output.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"
#include "infrastructure/database/sqlite/post_commit_actions.h"
#include "infrastructure/database/worker/database_worker.h"

#include <QMetaType>

namespace {

// The stored type is tested instead of just converting, because QVariant would turn the text "3"
// into 3 and unreadable text into 0. A missing key yields an invalid QVariant, which matches none
// of the types and throws too, as does a real number such as 2.0.
qint64 wholeNumber(const QVariantMap& entry, const char* key) {
    const QVariant value = entry.value(QLatin1String(key));
    const int type = value.metaType().id();
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt &&
        type != QMetaType::ULongLong)
        throw std::invalid_argument(
            QStringLiteral("Pago no válido: \"%1\" debe ser un número entero.").arg(QLatin1String(key)).toStdString());
    return value.toLongLong();
}

// Only an absent key counts as optional: a value that is present with a wrong type throws even
// when `required` is false. Signed whole numbers are accepted, so 5 becomes 5.0, but text such as
// "5" is refused.
std::optional<double> realNumber(const QVariantMap& entry, const char* key, bool required) {
    const QVariant value = entry.value(QLatin1String(key));
    if (!value.isValid() && !required) return std::nullopt;
    const int type = value.metaType().id();
    if (type != QMetaType::Double && type != QMetaType::Float && type != QMetaType::Int && type != QMetaType::LongLong)
        throw std::invalid_argument(
            QStringLiteral("Pago no válido: \"%1\" debe ser un número.").arg(QLatin1String(key)).toStdString());
    return value.toDouble();
}

QString orNull(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("null"); }

}  // namespace

InvoiceRepository::InvoiceRepository(AppDatabase& database, DatabaseWorker& worker)
    : _database(database), _worker(worker) {}

// The closure and shift are looked up inside the transaction, so the stamps and the insert belong
// to one unit of work. A bad payment entry throws after the sale row was inserted, and the
// rollback is what removes that row and the payments written before it.
qint64 InvoiceRepository::addInvoice(const InvoiceModel& invoice, const QVariantList& payments) {
    return _database.connection().transaction([&] {
        const std::optional<FiscalClosureModel> closure = _database.fiscalClosureDao().getOpenClosure();
        // A sale outside an open register would count in no closing.
        if (!closure) throw std::runtime_error(kNoOpenClosure);
        const std::optional<WorkShiftModel> shift =
            _database.workShiftsDao().getOpenShiftByUser(closure->id, invoice.userId);
        // The stamps go on a copy and replace whatever closure or shift the caller had set; an old
        // shift id is cleared when the user has no open shift.
        InvoiceModel stamped = invoice;
        stamped.fiscalCloseId = closure->id;
        stamped.workShiftId = shift ? std::optional<qint64>(shift->id) : std::nullopt;
        const qint64 id = _database.invoiceDao().insertInvoiceModel(stamped);
        // Taken once, so that the payments of one sale carry the same date.
        const QDateTime now = QDateTime::currentDateTime();
        // An empty list stores the sale without payments. An item that is not a map turns into an
        // empty map and fails on "methodId".
        for (const QVariant& item : payments) {
            const QVariantMap entry = item.toMap();
            PaymentModel payment;
            payment.invoiceId = id;
            payment.methodId = wholeNumber(entry, "methodId");
            // Dereferencing needs no check: with `required` true, realNumber returns a value or
            // throws.
            payment.amount = *realNumber(entry, "amount", true);
            // An entry with just amount 80 is stored as received 80 and change 0; one with amount
            // 80, received 100 and change 20 is stored as given. The three figures are not
            // compared with each other.
            payment.receivedAmount = realNumber(entry, "receivedAmount", false).value_or(payment.amount);
            payment.changeGiven = realNumber(entry, "changeGiven", false).value_or(0.0);
            payment.date = now;
            _database.paymentDao().insertPayment(payment);
        }
        consoleLine(QStringLiteral("✅ Factura %1 guardada. Cierre: %2, Turno: %3, User: %4")
                        .arg(id)
                        .arg(closure->id)
                        .arg(orNull(stamped.workShiftId))
                        .arg(invoice.userId));
        return id;
    });
}

InvoiceModel InvoiceRepository::fromRow(const Invoice& r) { return InvoiceDao::modelOf(r); }

QCoro::Task<std::vector<InvoiceModel>> InvoiceRepository::getOpenClosureInvoices() {
    // The lambda captures nothing and uses only the connection it is handed, which keeps the work
    // off `_database`; fromRow can be called from it because it is static.
    auto read = _worker.run([](SqliteConnection& connection) {
        std::vector<InvoiceModel> invoices;
        // In id order: a new sale is appended to the list in place of a reload.
        for (const Invoice& row : InvoicesTable(&connection)
                                      .select(QStringLiteral("WHERE fiscal_close_id IN (SELECT id FROM "
                                                             "fiscal_closures WHERE status = 'open') ORDER BY id")))
            invoices.push_back(fromRow(row));
        return invoices;
    });
    co_return co_await std::move(read);
}

std::optional<InvoiceModel> InvoiceRepository::getInvoiceById(qint64 id) {
    return _database.invoiceDao().getInvoiceFullById(id);
}

void InvoiceRepository::voidInvoice(qint64 id) {
    _database.connection().transaction([&] {
        // The status is read before the first write, so a repeated void throws with the payments
        // untouched. An unknown id does not throw at this check, since there is no stored status
        // to compare.
        const std::optional<Invoice> stored = _database.invoiceDao().getInvoiceById(id);
        if (stored && stored->status == QLatin1String("voided")) throw InvoiceAlreadyVoidedError(id);
        _database.paymentDao().deletePaymentsByInvoice(id);
        _database.invoiceDao().voidInvoice(id);
        // A voided credit sale is no debt any more.
        _database.connection().execute(QStringLiteral("UPDATE invoices SET balance = 0 WHERE id = ? AND is_credit = 1"),
                                       {id}, {QStringLiteral("invoices")});
    });
}

std::unique_ptr<WatchedQuery<std::vector<InvoiceModel>>> InvoiceRepository::watchInvoicesByClosure(qint64 closureId) {
    return _database.invoiceDao().watchInvoicesByClosure(closureId);
}

void InvoiceRepository::markAsSynced(qint64 id) { _database.invoiceDao().markAsSynced(id); }

std::optional<InvoiceModel> InvoiceRepository::getStoredInvoice(qint64 id) {
    const std::optional<Invoice> row = _database.invoiceDao().getInvoiceById(id);
    if (!row) return std::nullopt;
    return fromRow(*row);
}

std::optional<QString> InvoiceRepository::customerName(qint64 customerId) {
    const std::optional<Customer> row = _database.customerDao().getClientById(customerId);
    if (!row) return std::nullopt;
    return row->name;
}

void InvoiceRepository::inTransaction(const std::function<void()>& work) { _database.connection().transaction(work); }

void InvoiceRepository::afterCommit(std::function<void()> action) {
    PostCommitActions::add(_database.connection(), std::move(action));
}

// With a highest id of 41 this gives 42, and gaps below it are not filled. It is a forecast and
// reserves nothing: addInvoice takes the real id from its insert.
qint64 InvoiceRepository::nextInvoiceNumber(SqliteConnection& connection) {
    const SqlValue next =
        connection.queryValue(QStringLiteral("SELECT IFNULL(MAX(id), 0) + 1 AS next_number FROM invoices"));
    // The value is used only if it is held as an integer; anything else falls back to 1.
    const auto* number = std::get_if<qint64>(&next.storage());
    return number ? *number : 1;
}

// The query captures the connection, not this repository, so the connection has to outlive the
// returned object.
std::unique_ptr<WatchedQuery<qint64>> InvoiceRepository::watchNextInvoiceNumber() {
    SqliteConnection& connection = _database.connection();
    return std::make_unique<WatchedQuery<qint64>>(connection.bus(), TableSet{QStringLiteral("invoices")},
                                                  [&connection] { return nextInvoiceNumber(connection); });
}
