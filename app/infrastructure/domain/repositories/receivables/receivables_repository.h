#pragma once
// Credit sales and the payments against them. The credit invoices (with
// their customers' names) and a customer's payment history are read on the
// worker connection; a payment is stored on the main connection, its three
// rows in one transaction, checked against the balance stored at that
// moment.

#include "core/state/table_change_bus.h"
#include "domain/receivables/debt_payment.h"

#include <qcoro/qcorotask.h>
#include <vector>

class AppDatabase;
class DatabaseWorker;
class SqliteConnection;

class ReceivablesRepository {
public:
    static constexpr const char* kExceedsBalance = DebtPaymentRefused::kExceedsBalance;
    static constexpr const char* kVoided = DebtPaymentRefused::kVoided;
    static constexpr const char* kNoOpenClosure = DebtPaymentRefused::kNoOpenClosure;
    static constexpr const char* kUnknownInvoice = DebtPaymentRefused::kUnknownInvoice;
    static constexpr const char* kPaymentNote = "Abono de deuda";

    ReceivablesRepository(AppDatabase& database, DatabaseWorker& worker);
    virtual ~ReceivablesRepository() = default;

    // Every credit sale that is not voided, oldest first, with the
    // customer's name (absent without a customer row).
    virtual QCoro::Task<std::vector<InvoiceModel>> creditInvoices();
    static std::vector<InvoiceModel> readCreditInvoices(SqliteConnection& connection);
    // The same with the debtors grouped, all of it on the worker.
    virtual QCoro::Task<CreditLedger> creditLedger();

    // The customer's payments of every invoice, newest first.
    virtual QCoro::Task<std::vector<CreditPaymentEntry>> paymentsOf(qint64 customerId);
    static std::vector<CreditPaymentEntry> readPaymentsOf(SqliteConnection& connection, qint64 customerId);

    // In one transaction: the balance lowered, the credit payment and the
    // cash movement ("add") in the open closure. Refused, with nothing
    // written, without an open closure, for a voided or unknown invoice and
    // for an amount above the stored balance. Nothing is uploaded.
    StoredDebtPayment recordPayment(const DebtPayment& payment);

    // Where the commits are announced, and whether one of them may change
    // the credit ledger.
    TableChangeBus& changes() const;
    static bool changesLedger(const TableSet& tables);

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
};
