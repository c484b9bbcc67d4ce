/*
 * Describes the shift count columns and builds their row type and change set, with the shift and
 * the payment method required.
 */
#pragma once
// The count of a closed shift: one row per payment method, by name.

#include "infrastructure/database/schema/row_types.h"

// difference is an ordinary stored column, so changing either amount does not update it. Deleting
// a shift deletes its rows here.
#define WORK_SHIFT_DETAILS_COLUMNS(C)                                                                \
    C(qint64, id, "id", autoIncrementKey())                                                          \
    C(qint64, workShiftId, "work_shift_id", spec().references("work_shifts (id) ON DELETE CASCADE")) \
    C(QString, paymentMethod, "payment_method", spec().lengthBetween(1, 50))                         \
    C(double, expectedAmount, "expected_amount", spec().defaultsTo(0.0))                             \
    C(double, countedAmount, "counted_amount", spec().defaultsTo(0.0))                               \
    C(double, difference, "difference", spec().defaultsTo(0.0))                                      \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())

// The amounts are not parameters and default to 0.0, so a row whose amounts were never set looks
// the same as a count of zero. Set all three on the returned change set.
TOLVANO_ROW_TYPES(
    WorkShiftDetail, WorkShiftDetailsCompanion, WORK_SHIFT_DETAILS_COLUMNS,
    static WorkShiftDetailsCompanion insert(qint64 workShiftId, QString paymentMethod) {
        WorkShiftDetailsCompanion values;
        values.workShiftId = workShiftId;
        values.paymentMethod = std::move(paymentMethod);
        return values;
    })
