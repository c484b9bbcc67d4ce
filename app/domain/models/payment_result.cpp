/*
 * Builds payment entries, keeps a list of them to one per method and adds up what is paid now. The
 * method id alone decides both which entry is replaced and which one is left out of the advance.
 */
#include "domain/models/payment_result.h"

#include "core/format/money.h"

PaymentEntry PaymentEntry::credit(double rest) {
    return {kCreditMethodId, QString::fromUtf8(kCreditName), rest, rest, 0.0};
}

PaymentEntry PaymentEntry::paid(qint64 methodId, QString methodName, double amount) {
    return {methodId, std::move(methodName), amount, amount, 0.0};
}

bool PaymentEntry::countsAsPaidNow() const { return !isCreditEntry(); }

QVariantMap PaymentEntry::toMap() const {
    return {{QStringLiteral("methodId"), methodId},
            {QStringLiteral("methodName"), methodName},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("receivedAmount"), receivedAmount},
            {QStringLiteral("changeGiven"), changeGiven}};
}

void putPaymentEntry(std::vector<PaymentEntry>& entries, PaymentEntry entry) {
    for (PaymentEntry& listed : entries) {
        if (listed.methodId == entry.methodId) {
            // Amounts are replaced, not added: 1000 and then 500 on one method leaves 500.
            listed = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

double PaymentResult::advance() const {
    // Whole cents add up exactly, where summing doubles could drift: 0.10 and 0.20 give 30 cents,
    // then 0.3.
    qint64 cents = 0;
    for (const PaymentEntry& entry : payments)
        if (entry.countsAsPaidNow()) cents += Money::toCents(entry.amount);
    return double(cents) / 100.0;
}
