#pragma once
// The sales side's access to stored sales: a new sale with its payments,
// stamped with the open closure and the seller's open shift; the void's
// writes; the sync flag; the whole list (read on the worker connection); the
// watched list of one closure and the next number.

#include "core/state/watched_query.h"
#include "domain/models/invoice_already_voided_error.h"
#include "domain/models/invoice_model.h"

#include <qcoro/qcorotask.h>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class AppDatabase;
class DatabaseWorker;
class SqliteConnection;
struct Invoice;

class InvoiceRepository {
public:
    static constexpr const char* kNoOpenClosure = "No hay una caja abierta. Abra la caja antes de vender.";

    InvoiceRepository(AppDatabase& database, DatabaseWorker& worker);
    virtual ~InvoiceRepository() = default;

    // In one transaction (a savepoint inside the checkout's): the sale under
    // the closure open now, with the user's open shift on it (none without
    // one), and one payment per entry ("methodId" whole number, "amount" real,
    // optional "receivedAmount" defaulting to the amount, "changeGiven" to 0).
    // Fails with kNoOpenClosure when no closure is open; an entry with a
    // wrong type fails and nothing is stored. Returns the new id.
    qint64 addInvoice(const InvoiceModel& invoice, const QVariantList& payments);
    // The sales of the open closure (none while the register is closed)
    // without names, in id order; read on the worker. Its cost follows the
    // day, not the years stored.
    virtual QCoro::Task<std::vector<InvoiceModel>> getOpenClosureInvoices();
    // With the customer's and the seller's names.
    std::optional<InvoiceModel> getInvoiceById(qint64 id);
    // The void's writes, inside the caller's transaction: the payments go, the
    // status becomes "voided" and a credit sale owes nothing any more. Fails
    // with InvoiceAlreadyVoidedError, writing nothing, when the stored status
    // is "voided" already (read here, inside the transaction).
    void voidInvoice(qint64 id);
    std::unique_ptr<WatchedQuery<std::vector<InvoiceModel>>> watchInvoicesByClosure(qint64 closureId);
    void markAsSynced(qint64 id);
    // The stored row, without names; none when no sale has the id.
    std::optional<InvoiceModel> getStoredInvoice(qint64 id);

    // The name a sale booked to the customer is printed with; none without
    // the customer's row.
    std::optional<QString> customerName(qint64 customerId);

    // Runs `work` in one transaction (a savepoint inside an open one): a
    // failure anywhere in it undoes all of its writes.
    void inTransaction(const std::function<void()>& work);
    // Runs `action` once the outermost transaction has committed, or at once
    // outside one; a rollback drops it.
    void afterCommit(std::function<void()> action);

    // MAX(id) + 1, 1 for an empty table; no row is read.
    static qint64 nextInvoiceNumber(SqliteConnection& connection);
    // The next number again after every change of `invoices`.
    std::unique_ptr<WatchedQuery<qint64>> watchNextInvoiceNumber();

    static InvoiceModel fromRow(const Invoice& row);

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
};
