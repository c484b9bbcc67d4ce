/*
 * Defines the cash movements of a closure and the companion that inserts one from its closure,
 * amount and direction.
 */
#pragma once
// Money put into ("add") or taken out of ("withdraw") the register outside
// sales. closure_id holds an id without a reference.

#include "infrastructure/database/schema/row_types.h"

// The direction is plain text in type, so writers and readers have to use exactly the same words.
// Method, user and work shift may be absent, but when given they must match an existing row if
// foreign keys are enforced.
#define CASH_MOVEMENTS_COLUMNS(C)                                                       \
    C(qint64, id, "id", autoIncrementKey())                                             \
    C(qint64, closureId, "closure_id", spec())                                          \
    C(Opt<qint64>, methodId, "method_id", spec().references("payment_methods (id)"))    \
    C(Opt<qint64>, userId, "user_id", spec().references("users (id)"))                  \
    C(double, amount, "amount", spec())                                                 \
    C(QString, type, "type", spec())                                                    \
    C(Opt<QString>, description, "description", spec())                                 \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())                       \
    C(Opt<qint64>, workShiftId, "work_shift_id", spec().references("work_shifts (id)")) \
    C(bool, isPersonalExpense, "is_personal_expense", spec().defaultsTo(false))

TOLVANO_ROW_TYPES(
    CashMovement, CashMovementsCompanion, CASH_MOVEMENTS_COLUMNS,
    static CashMovementsCompanion insert(qint64 closureId, double amount, QString type) {
        // A movement built here is not a personal expense and names no user, method or shift
        // unless the caller adds them.
        CashMovementsCompanion values;
        values.closureId = closureId;
        values.amount = amount;
        values.type = std::move(type);
        return values;
    })
