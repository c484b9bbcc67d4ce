#pragma once
// Credit sales and the payments against them. The credit invoices (with
// their customers' names) and a customer's payment history are read on the
// worker connection; a payment is stored on the main connection, its three
// rows in one transaction, checked against the balance stored at that
// moment.

#include "core/app_error.h"
#include "domain/models/invoice_model.h"
#include "domain/receivables/debtor_groups.h"
#include "infrastructure/database/tables/closing/cash_movements_row.h"
#include "infrastructure/database/tables/credits/credit_payments_row.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

class AppDatabase;
class DatabaseWorker;
class SqliteConnection;

// A payment refused before anything was written; the message is for the user.
class DebtPaymentRefused : public AppError {
public:
    using AppError::AppError;
};

// What one payment needs besides the open closure, which is read inside
// the transaction.
struct DebtPayment {
    qint64 invoiceId = 0;
    qint64 customerId = 0;
    qint64 methodId = 0;
    QString methodName{};
    double amount = 0.0;  // to the cent, > 0
    std::optional<qint64> userId{};
    std::optional<qint64> workShiftId{};
    QDateTime at{};
};

struct StoredDebtPayment {
    CreditPayment payment{};
    CashMovement movement{};
    double balanceBefore = 0.0;
    double balanceAfter = 0.0;
};

// The credit sales as read, and their debtors.
struct CreditLedger {
    std::vector<InvoiceModel> invoices{};
    DebtorGroups groups{};
};

// One row of a customer's history, with its invoice's total (absent when
// the invoice row is gone).
struct CreditPaymentEntry {
    CreditPayment payment{};
    std::optional<double> invoiceTotal{};
};

class ReceivablesRepository {
public:
    static constexpr const char* kExceedsBalance = "El abono supera el saldo pendiente.";
    static constexpr const char* kVoided = "La factura está anulada.";
    static constexpr const char* kNoOpenClosure =
        "Debe abrir una caja primero para poder registrar el ingreso de este abono.";
    static constexpr const char* kUnknownInvoice = "La factura no existe.";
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

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
};
