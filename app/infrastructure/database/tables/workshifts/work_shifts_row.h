/*
 * Describes the shift columns and builds their row type and change set, with the closure, the user
 * and the start time required.
 */
#pragma once
// One user's stretch at the register inside one closure. The writers keep
// one open shift per user and closure; the schema does not.

#include "infrastructure/database/schema/row_types.h"

// Neither reference has a delete action, so a closure or a user with shifts cannot be deleted
// while foreign keys are on. A NULL reported_cash means no figure was given, which differs from a
// reported 0. status is free text here, without a list of allowed values.
#define WORK_SHIFTS_COLUMNS(C)                                                                 \
    C(qint64, id, "id", autoIncrementKey())                                                    \
    C(qint64, fiscalClosureId, "fiscal_closure_id", spec().references("fiscal_closures (id)")) \
    C(qint64, userId, "user_id", spec().references("users (id)"))                              \
    C(QDateTime, startTime, "start_time", spec())                                              \
    C(Opt<QDateTime>, endTime, "end_time", spec())                                             \
    C(double, openingAmount, "opening_amount", spec().defaultsTo(0.0))                         \
    C(Opt<double>, reportedCash, "reported_cash", spec())                                      \
    C(Opt<double>, difference, "difference", spec())                                           \
    C(QString, status, "status", spec().defaultsTo("open"))                                    \
    C(Opt<QString>, observations, "observations", spec())

// A new shift gets status "open" and an opening amount of 0.0 from the column defaults; endTime
// stays unset. A different opening amount must be set by the caller.
TOLVANO_ROW_TYPES(
    WorkShift, WorkShiftsCompanion, WORK_SHIFTS_COLUMNS,
    static WorkShiftsCompanion insert(qint64 fiscalClosureId, qint64 userId, QDateTime startTime) {
        WorkShiftsCompanion values;
        values.fiscalClosureId = fiscalClosureId;
        values.userId = userId;
        values.startTime = std::move(startTime);
        return values;
    })
