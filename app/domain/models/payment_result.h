#pragma once
// What the payment dialog closes with and the checkout stores: the payments
// of the sale, one per method, and for a credit sale the customer and the
// entry holding the unpaid rest. The method id -999 marks that credit entry,
// which is never stored as a payment nor counts as money paid now; a method's
// name means nothing here ("Tarjeta de crédito" is paid now).

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

struct PaymentEntry {
    static constexpr qint64 kCreditMethodId = -999;
    static constexpr const char* kCreditName = "Crédito / Cuenta por Cobrar";
    // The name of an advance whose method was not given.
    static constexpr const char* kDefaultAdvanceName = "Efectivo";

    qint64 methodId = 0;
    QString methodName{};
    double amount = 0.0;
    // What the customer handed over; the amount except on the entry that
    // confirmed a normal sale.
    double receivedAmount = 0.0;
    double changeGiven = 0.0;

    // The credit entry for the unpaid rest.
    static PaymentEntry credit(double rest);
    // A payment of `amount` on one method, nothing handed back.
    static PaymentEntry paid(qint64 methodId, QString methodName, double amount);

    bool isCreditEntry() const { return methodId == kCreditMethodId; }
    // Money handed over now: anything but the credit entry.
    bool countsAsPaidNow() const;
    // "methodId", "methodName", "amount", "receivedAmount", "changeGiven", as
    // the store of payments reads them.
    QVariantMap toMap() const;

    bool operator==(const PaymentEntry&) const = default;
};

// At most one entry per method: an entry for a method already listed takes
// its place, a new one goes last.
void putPaymentEntry(std::vector<PaymentEntry>& entries, PaymentEntry entry);

struct PaymentResult {
    bool confirmed = false;
    std::vector<PaymentEntry> payments{};
    double totalChange = 0.0;
    // Absent: the invoice settings' automatic printing decides.
    std::optional<bool> printReceipt{};
    // Present only on a credit sale, and never the default customer.
    std::optional<qint64> customerId{};

    bool isCreditSale() const { return customerId.has_value(); }
    // What is paid now, in cents: the entries that count as paid now.
    double advance() const;

    // A cancelled dialog; one closed without any value is the same to the checkout.
    static PaymentResult cancelled() { return {}; }
};
