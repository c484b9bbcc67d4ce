#pragma once
// The rules of a payment against a credit invoice that do not need the
// database: reading the typed amount, which methods are offered, when the
// confirm button is on, and the figures a receipt tells.

#include "domain/models/payment_method_model.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace DebtPaymentRules {

// "1,500.50" is 1500.5; commas go, blanks are trimmed; empty or unreadable
// text is 0.
double parseAmount(const QString& text);
// Credit itself is not a way to pay a debt: "credito" in any letter case,
// with or without accents, is left out. Order kept.
std::vector<PaymentMethodModel> offeredMethods(const std::vector<PaymentMethodModel>& methods);
// Whether the typed amount goes over the balance (to the cent).
bool exceedsBalance(double amount, double balance);
// Whether the confirm button is on: a register open, nothing under way and
// 0 < amount <= balance, both to the cent, and not above the largest amount.
bool canConfirm(bool registerOpen, bool processing, double amount, double balance);

// One stored payment of an invoice, for the receipt's figures.
struct PaidEntry {
    qint64 id = 0;
    QDateTime date{};
    double amount = 0.0;
};

struct ReceiptFigures {
    double previousBalance = 0.0;
    double amountPaid = 0.0;
    double remainingBalance = 0.0;
};

// What the receipt of `payment` tells, whenever it is printed: the invoice's
// total less its payments up to and including this one (by date, then id),
// and that plus the amount before it. `invoicePayments` are all the
// invoice's payments, in any order.
ReceiptFigures receiptFigures(double invoiceTotal, const std::vector<PaidEntry>& invoicePayments,
                              const PaidEntry& payment);

}  // namespace DebtPaymentRules
