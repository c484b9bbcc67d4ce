#pragma once
// One period of the cash register. At most one row is "open"; the unique
// partial index made at every open of the database enforces it.

#include "infrastructure/database/schema/row_types.h"

#define FISCAL_CLOSURES_COLUMNS(C)                                     \
    C(qint64, id, "id", autoIncrementKey())                            \
    C(QDateTime, startDateTime, "start_date_time", spec())             \
    C(Opt<QDateTime>, endDateTime, "end_date_time", spec())            \
    C(double, openingAmount, "opening_amount", spec().defaultsTo(0.0)) \
    C(double, totalCash, "total_cash", spec().defaultsTo(0.0))         \
    C(double, totalCard, "total_card", spec().defaultsTo(0.0))         \
    C(QString, status, "status", spec().lengthBetween(1, 10))          \
    C(Opt<QString>, observations, "observations", spec())              \
    C(QString, balanceStatus, "balance_status", spec().defaultsTo("ok").lengthBetween(2, 10))

TOLVANO_ROW_TYPES(
    FiscalClosure, FiscalClosuresCompanion, FISCAL_CLOSURES_COLUMNS,
    static FiscalClosuresCompanion insert(QDateTime startDateTime, QString status) {
        FiscalClosuresCompanion values;
        values.startDateTime = std::move(startDateTime);
        values.status = std::move(status);
        return values;
    })
