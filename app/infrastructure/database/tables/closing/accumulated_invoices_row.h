#pragma once
// Invoices paid with money of earlier days, recorded by amount at closing.
// closure_id and user_id hold ids without a reference.

#include "infrastructure/database/schema/row_types.h"

#define ACCUMULATED_INVOICES_COLUMNS(C)                 \
    C(qint64, id, "id", autoIncrementKey())             \
    C(qint64, closureId, "closure_id", spec())          \
    C(double, amount, "amount", spec())                 \
    C(Opt<QString>, description, "description", spec()) \
    C(Opt<qint64>, userId, "user_id", spec())           \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())

TOLVANO_ROW_TYPES(
    AccumulatedInvoice, AccumulatedInvoicesCompanion, ACCUMULATED_INVOICES_COLUMNS,
    static AccumulatedInvoicesCompanion insert(qint64 closureId, double amount) {
        AccumulatedInvoicesCompanion values;
        values.closureId = closureId;
        values.amount = amount;
        return values;
    })
