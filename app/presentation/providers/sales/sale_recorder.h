#pragma once
// Stores one sale of the checkout in one database transaction: the invoice
// under the closure open at that moment with the seller's open shift, its
// payments, for a credit sale the debt and the advance, one line per cart
// line and, with inventory on, one stock movement per line. A failure at any
// write leaves nothing of the sale. What the screens show of it is refreshed
// only after the commit.

#include "domain/models/cart_item.h"
#include "domain/models/payment_result.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class AppContext;

struct SaleDraft {
    std::vector<CartItem> lines{};
    double total = 0.0;
    qint64 customerId = 1;
    QString customerName{};
    qint64 userId = 0;
    QString userName{};
    // Every entry of the payment result; the credit entry is never stored.
    std::vector<PaymentEntry> payments{};
    bool credit = false;
    // Credit sales only: paid now, and still owed.
    double advance = 0.0;
    double balance = 0.0;
    bool inventory = false;
    QDateTime date{};
};

struct RecordedSale {
    qint64 invoiceId = 0;
    // Read inside the transaction: the invoice's, the advance's and the cloud's.
    qint64 closureId = 0;
};

// The customer a sale is booked to, and the name it is printed with.
struct SaleCustomer {
    qint64 id = 1;
    QString name{};
};

class SaleRecorder {
public:
    static constexpr const char* kInvalidId = "ID de factura inválido.";
    static constexpr const char* kUnknownCreditCustomer = "Cliente Crédito";

    explicit SaleRecorder(AppContext& context) : _context(context) {}

    // Throws what the store refused; nothing is stored then.
    RecordedSale record(const SaleDraft& sale);

    // A credit sale is booked to its customer id whatever the lookup finds;
    // any other sale to the chosen customer, or the default one. A failed
    // lookup changes only the name.
    SaleCustomer customerFor(std::optional<qint64> creditCustomerId, const std::optional<qint64>& chosenId,
                             const QString& chosenName);

private:
    AppContext& _context;
};
