/*
 * Stores expected amount, counted amount and difference side by side for each payment method of a
 * closure.
 */
#pragma once
// The count of a closed closure: one row per payment method, by name.

#include "infrastructure/database/schema/row_types.h"

// The method is kept as text of 1 to 50 characters, not as a reference, so renaming a method
// leaves older counts unchanged. A note may be absent or hold up to 150 characters.
#define FISCAL_CLOSURE_DETAILS_COLUMNS(C)                                         \
    C(qint64, id, "id", autoIncrementKey())                                       \
    C(qint64, closureId, "closure_id", spec().references("fiscal_closures (id)")) \
    C(QString, paymentMethod, "payment_method", spec().lengthBetween(1, 50))      \
    C(double, expectedAmount, "expected_amount", spec().defaultsTo(0.0))          \
    C(double, countedAmount, "counted_amount", spec().defaultsTo(0.0))            \
    C(double, difference, "difference", spec().defaultsTo(0.0))                   \
    C(Opt<QString>, note, "note", spec().lengthBetween(0, 150))                   \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())

TOLVANO_ROW_TYPES(
    FiscalClosureDetail, FiscalClosureDetailsCompanion, FISCAL_CLOSURE_DETAILS_COLUMNS,
    static FiscalClosureDetailsCompanion insert(qint64 closureId, QString paymentMethod) {
        // Without further values all three amounts are stored as 0.0; the difference is not
        // derived from the other two here.
        FiscalClosureDetailsCompanion values;
        values.closureId = closureId;
        values.paymentMethod = std::move(paymentMethod);
        return values;
    })
