/*
 * Works out whether a payment on a credit invoice is acceptable and what its receipt tells, from
 * the arguments alone. Typed text goes through parseAmount first, and its 0 for unreadable input
 * is then refused by canConfirm. Amount and balance are rounded to cents before they are compared,
 * so a stray binary fraction does not make a full payment look too large.
 */
#include "domain/receivables/debt_payment_rules.h"

#include "core/format/money.h"
#include "domain/models/payment_method_names.h"

#include <cmath>

namespace DebtPaymentRules {

double parseAmount(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    bool ok = false;
    const double value = cleaned.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::vector<PaymentMethodModel> offeredMethods(const std::vector<PaymentMethodModel>& methods) {
    std::vector<PaymentMethodModel> offered;
    for (const PaymentMethodModel& method : methods)
        if (!foldedMethodName(method.name).contains(QLatin1String("credito"))) offered.push_back(method);
    return offered;
}

bool exceedsBalance(double amount, double balance) {
    return Money::roundToCents(amount) > Money::roundToCents(balance);
}

bool canConfirm(bool registerOpen, bool processing, double amount, double balance) {
    const double rounded = Money::roundToCents(amount);
    return registerOpen && !processing && !Money::isAboveMax(amount) && rounded > 0.0 &&
           rounded <= Money::roundToCents(balance);
}

ReceiptFigures receiptFigures(double invoiceTotal, const std::vector<PaidEntry>& invoicePayments,
                              const PaidEntry& payment) {
    double paidSoFar = 0.0;
    for (const PaidEntry& entry : invoicePayments) {
        // Equal dates fall back to the id. With a total of 100 and payments of 30 (id 1) and 20
        // (id 2) at the same instant, the receipt of id 1 tells 100, 30, 70 and that of id 2 tells
        // 70, 20, 50.
        const bool upToThis = entry.date < payment.date || (entry.date == payment.date && entry.id <= payment.id);
        if (upToThis) paidSoFar += entry.amount;
    }
    ReceiptFigures figures;
    figures.amountPaid = payment.amount;
    figures.remainingBalance = Money::roundToCents(invoiceTotal - paidSoFar);
    figures.previousBalance = Money::roundToCents(figures.remainingBalance + payment.amount);
    return figures;
}

}  // namespace DebtPaymentRules
