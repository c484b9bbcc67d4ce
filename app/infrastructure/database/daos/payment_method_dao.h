#pragma once
// The ways a sale can be paid. Methods are deactivated, never deleted, so
// old payments keep theirs.

#include "domain/models/payment_method_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/billing/payment_methods_row.h"

#include <vector>

class PaymentMethodDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Active and inactive, in no particular order.
    std::vector<PaymentMethodModel> getAllMethods() const;
    qint64 insertPaymentMethod(const PaymentMethodModel& method) const;
    // False when no method has the model's id.
    bool updatePaymentMethod(const PaymentMethodModel& method) const;
    // "Efectivo" and "Tarjeta", both or neither, into an empty table only.
    void seedDefaultMethods() const;
};
