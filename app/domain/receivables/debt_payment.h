#pragma once
// A payment against the debt of a credit sale, what storing it gives back,
// and a customer's payment history as the receivables screens read them.

#include "core/app_error.h"
#include "domain/models/cash_movement_model.h"
#include "domain/models/credit_payment_model.h"
#include "domain/models/invoice_model.h"
#include "domain/receivables/debtor_groups.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// A payment refused before anything was written; the message is for the user.
class DebtPaymentRefused : public AppError {
public:
    static constexpr const char* kExceedsBalance = "El abono supera el saldo pendiente.";
    static constexpr const char* kVoided = "La factura está anulada.";
    static constexpr const char* kNoOpenClosure =
        "Debe abrir una caja primero para poder registrar el ingreso de este abono.";
    static constexpr const char* kUnknownInvoice = "La factura no existe.";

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
    CreditPaymentModel payment{};
    // Named after the payment's method.
    CashMovementModel movement{};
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
    CreditPaymentModel payment{};
    std::optional<double> invoiceTotal{};
};
