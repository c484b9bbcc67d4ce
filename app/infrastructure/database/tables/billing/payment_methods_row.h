#pragma once
// The ways a sale can be paid: cash, card and what the user adds.

#include "infrastructure/database/schema/row_types.h"

#define PAYMENT_METHODS_COLUMNS(C)                          \
    C(qint64, id, "id", autoIncrementKey())                 \
    C(QString, name, "name", spec())                        \
    C(bool, isActive, "is_active", spec().defaultsTo(true)) \
    C(bool, acceptsChange, "accepts_change", spec().defaultsTo(false))

TOLVANO_ROW_TYPES(
    PaymentMethod, PaymentMethodsCompanion, PAYMENT_METHODS_COLUMNS,
    static PaymentMethodsCompanion insert(QString name) {
        PaymentMethodsCompanion values;
        values.name = std::move(name);
        return values;
    })
