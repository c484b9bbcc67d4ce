#pragma once
// The payments of sales.

#include "core/state/watched_query.h"
#include "domain/models/payment_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/billing/payment_methods_row.h"
#include "infrastructure/database/tables/billing/payments_row.h"

#include <memory>
#include <optional>
#include <vector>

struct PaymentWithMethod {
    Payment payment;
    PaymentMethod method;
};

class PaymentDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Without a received amount the amount itself was handed over; without
    // change, none was given.
    qint64 insertPayment(const PaymentModel& payment) const;
    std::vector<PaymentModel> getPaymentsByInvoice(qint64 invoiceId) const;
    void deletePaymentsByInvoice(qint64 invoiceId) const;
    // Payments of every sale of the closure (or shift), any status.
    std::vector<PaymentModel> getPaymentsByClosure(qint64 closureId) const;
    std::vector<PaymentModel> getPaymentsByWorkShift(qint64 workShiftId) const;
    // Payments whose method row is gone are left out.
    std::vector<PaymentWithMethod> getPaymentsWithMethodsByInvoice(qint64 invoiceId) const;
    // The change given in the newest payment (highest id) dated after `since`;
    // none without such a payment.
    std::unique_ptr<WatchedQuery<std::optional<double>>> watchLastChangeGiven(const QDateTime& since) const;

private:
    std::vector<PaymentModel> _paymentsOfInvoicesWhere(const QString& column, qint64 id) const;
};
