#pragma once
// The automatic printing of a stored sale: the receipt when the payment
// result asks for it, or, when it does not say, when the invoice settings
// print every sale. Its failures are logged and never reach the checkout.

#include "domain/models/payment_result.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

struct VentasScreenDeps;
struct PaymentMethodState;
class QWidget;

namespace CheckoutPrinterService {

QCoro::Task<void> handleAutoPrint(const QWidget* context, QString customerName, qint64 invoiceId, PaymentResult result,
                                  VentasScreenDeps deps);

// One map per entry, "method" and "amount": the method's name, "Efectivo" for
// one unknown, and the credit part under its entry's name.
std::vector<nlohmann::ordered_json> printedPayments(const std::vector<PaymentEntry>& entries,
                                                    const PaymentMethodState& methods);

}  // namespace CheckoutPrinterService
