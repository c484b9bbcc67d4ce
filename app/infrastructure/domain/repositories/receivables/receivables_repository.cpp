/*
 * Reads credit invoices and payment histories through the worker, and records a debt payment on
 * the main connection. The static readers take whatever connection they are given, so the worker
 * jobs never reach for the main one. Recording checks the closure and the invoice, lowers the
 * balance, then adds the credit payment and the cash movement, all inside one transaction. The
 * change bus and the table test let a listener decide when to read the ledger again.
 */
#include "infrastructure/domain/repositories/receivables/receivables_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/worker/database_worker.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"

namespace {

// The reader below picks columns by position, so a change to this list must be matched by its
// indexes. The left join keeps an invoice whose customer row is gone.
const QString kCreditInvoicesSql = QStringLiteral(
    "SELECT i.id, i.customer_id, i.date, i.total, i.balance, i.fiscal_close_id, i.work_shift_id, c.name "
    "FROM invoices i LEFT JOIN customers c ON c.id = i.customer_id "
    "WHERE i.is_credit = 1 AND i.status <> 'voided' ORDER BY i.id");

// Payments made in the same second are ordered by id, the later one first. The left join keeps a
// payment without its invoice; only the invoice total is then absent.
const QString kHistorySql = QStringLiteral(
    "SELECT cp.id, cp.customer_id, cp.invoice_id, cp.method_id, cp.fiscal_close_id, cp.work_shift_id, cp.amount, "
    "cp.date, cp.note, i.total FROM credit_payments cp LEFT JOIN invoices i ON i.id = cp.invoice_id "
    "WHERE cp.customer_id = ? ORDER BY cp.date DESC, cp.id DESC");

}  // namespace

ReceivablesRepository::ReceivablesRepository(AppDatabase& database, DatabaseWorker& worker)
    : _database(database), _worker(worker) {}

std::vector<InvoiceModel> ReceivablesRepository::readCreditInvoices(SqliteConnection& connection) {
    std::vector<InvoiceModel> invoices;
    connection.query(kCreditInvoicesSql, {}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        InvoiceModel invoice;
        invoice.id = s.intAt(0);
        invoice.customerId = s.intAt(1);
        invoice.date = QDateTime::fromSecsSinceEpoch(s.intAt(2));
        invoice.total = s.realAt(3);
        invoice.balance = s.realAt(4);
        invoice.fiscalCloseId = s.intAt(5);
        // Null is tested first so that a missing shift stays absent and is not taken for a number.
        if (!s.isNull(6)) invoice.workShiftId = s.intAt(6);
        // Not selected, because the query's condition already guarantees it.
        invoice.isCredit = true;
        if (!s.isNull(7)) invoice.customerName = s.textAt(7);
        invoices.push_back(std::move(invoice));
    });
    return invoices;
}

QCoro::Task<std::vector<InvoiceModel>> ReceivablesRepository::creditInvoices() {
    auto read = _worker.run([](SqliteConnection& connection) { return readCreditInvoices(connection); });
    co_return co_await std::move(read);
}

QCoro::Task<CreditLedger> ReceivablesRepository::creditLedger() {
    auto read = _worker.run([](SqliteConnection& connection) {
        CreditLedger ledger;
        ledger.invoices = readCreditInvoices(connection);
        // Grouped from the invoices just read, so groups and list describe the same state.
        ledger.groups = DebtorGrouping::group(ledger.invoices);
        return ledger;
    });
    co_return co_await std::move(read);
}

std::vector<CreditPaymentEntry> ReceivablesRepository::readPaymentsOf(SqliteConnection& connection, qint64 customerId) {
    std::vector<CreditPaymentEntry> entries;
    connection.query(kHistorySql, {customerId}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        CreditPaymentEntry entry;
        CreditPaymentModel& payment = entry.payment;
        payment.id = s.intAt(0);
        payment.customerId = s.intAt(1);
        payment.invoiceId = s.intAt(2);
        payment.methodId = s.intAt(3);
        payment.fiscalCloseId = s.intAt(4);
        if (!s.isNull(5)) payment.workShiftId = s.intAt(5);
        payment.amount = s.realAt(6);
        payment.date = QDateTime::fromSecsSinceEpoch(s.intAt(7));
        if (!s.isNull(8)) payment.note = s.textAt(8);
        if (!s.isNull(9)) entry.invoiceTotal = s.realAt(9);
        entries.push_back(std::move(entry));
    });
    return entries;
}

QCoro::Task<std::vector<CreditPaymentEntry>> ReceivablesRepository::paymentsOf(qint64 customerId) {
    // The customer id is captured by value, because the job runs apart from this coroutine's
    // caller.
    auto read =
        _worker.run([customerId](SqliteConnection& connection) { return readPaymentsOf(connection, customerId); });
    co_return co_await std::move(read);
}

StoredDebtPayment ReceivablesRepository::recordPayment(const DebtPayment& payment) {
    SqliteConnection& connection = _database.connection();
    return connection.transaction([&] {
        // Read inside the transaction, so the closure that passes the check is the one whose id
        // goes into both new rows.
        const std::optional<FiscalClosureModel> closure = _database.fiscalClosureDao().getOpenClosure();
        if (!closure) throw DebtPaymentRefused(kNoOpenClosure);

        StoredDebtPayment stored;
        // Stays empty when the query returns no row, which is how an unknown invoice is told from
        // one with a zero balance.
        std::optional<QString> status;
        connection.query(QStringLiteral("SELECT balance, status FROM invoices WHERE id = ?"), {payment.invoiceId},
                         [&](const ResultRow& row) {
                             stored.balanceBefore = row.statement().realAt(0);
                             status = row.statement().textAt(1);
                         });
        if (!status) throw DebtPaymentRefused(kUnknownInvoice);
        if (*status == QLatin1String("voided")) throw DebtPaymentRefused(kVoided);

        // The guard is in the statement itself: a balance lowered elsewhere
        // since the dialog opened is never paid past zero.
        const int changed =
            connection.execute(QStringLiteral("UPDATE invoices SET balance = ROUND(balance - ?, 2) "
                                              "WHERE id = ? AND status <> 'voided' AND balance >= ? - 0.005"),
                               {payment.amount, payment.invoiceId, payment.amount}, {QStringLiteral("invoices")});
        // Unknown and voided invoices were refused above, so no changed row here means the amount
        // is too high. The half cent absorbs floating-point noise: against a balance of 10.00,
        // paying 10.004 passes (10.00 >= 9.999) and rounds to 0, while 10.01 is refused (10.00 <
        // 10.005).
        if (changed != 1) throw DebtPaymentRefused(kExceedsBalance);
        // Read back so that the result carries the rounded balance as stored, not one computed
        // again here.
        connection.query(QStringLiteral("SELECT balance FROM invoices WHERE id = ?"), {payment.invoiceId},
                         [&](const ResultRow& row) { stored.balanceAfter = row.statement().realAt(0); });

        CreditPaymentsCompanion credit = CreditPaymentsCompanion::insert(payment.customerId, payment.invoiceId,
                                                                         payment.methodId, closure->id, payment.amount);
        credit.workShiftId = payment.workShiftId;
        credit.date = payment.at;
        credit.note = QString::fromUtf8(kPaymentNote);
        const CreditPayment storedCredit = _database.creditPayments().insertReturning(credit);
        // Filled by position from the inserted row, so the order must follow the fields of
        // CreditPaymentModel.
        stored.payment = {storedCredit.id,       storedCredit.customerId,    storedCredit.invoiceId,
                          storedCredit.methodId, storedCredit.fiscalCloseId, storedCredit.workShiftId,
                          storedCredit.amount,   storedCredit.date,          storedCredit.note};

        // The cash side of the same payment: amount, method, time, shift and closure match the
        // credit row, while the user is recorded only here.
        CashMovementsCompanion movement =
            CashMovementsCompanion::insert(closure->id, payment.amount, QStringLiteral("add"));
        movement.methodId = payment.methodId;
        movement.userId = payment.userId;
        // For invoice 12 paid by "Efectivo" this gives "Abono Factura #12 (Efectivo)".
        movement.description = QStringLiteral("Abono Factura #%1 (%2)").arg(payment.invoiceId).arg(payment.methodName);
        movement.createdAt = payment.at;
        movement.workShiftId = payment.workShiftId;
        stored.movement =
            CashMovementRepository::modelOf(_database.cashMovements().insertReturning(movement), payment.methodName);
        return stored;
    });
}

TableChangeBus& ReceivablesRepository::changes() const { return _database.connection().bus(); }

// Customers count because the invoices carry their names, and credit payments because the history
// lists them. Cash movements are left out: neither read uses them.
bool ReceivablesRepository::changesLedger(const TableSet& tables) {
    return tables.contains(QStringLiteral("invoices")) || tables.contains(QStringLiteral("credit_payments")) ||
           tables.contains(QStringLiteral("customers"));
}
