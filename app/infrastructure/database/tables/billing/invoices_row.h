/*
 * Defines the sale header that invoice lines, payments and credit payments refer to by id. Each
 * sale is bound to a customer, a fiscal closure and a user, which therefore have to exist first
 * when foreign keys are enforced; the work shift is optional.
 */
#pragma once
// One row per sale; its id is the sale's number. is_credit and balance are
// also written by plain statements of the checkout and the receivables.

#include "infrastructure/database/schema/row_types.h"

// Tax is optional, so a sale without a recorded tax differs from one with a tax of 0.
#define INVOICES_COLUMNS(C)                                                                \
    C(qint64, id, "id", autoIncrementKey())                                                \
    C(qint64, customerId, "customer_id", spec().references("customers (id)"))              \
    C(qint64, fiscalCloseId, "fiscal_close_id", spec().references("fiscal_closures (id)")) \
    C(qint64, userId, "user_id", spec().references("users (id)"))                          \
    C(QDateTime, date, "date", spec())                                                     \
    C(double, subtotal, "subtotal", spec())                                                \
    C(Opt<double>, tax, "tax", spec())                                                     \
    C(double, total, "total", spec())                                                      \
    C(bool, isSynced, "is_synced", spec().defaultsTo(false))                               \
    C(Opt<qint64>, workShiftId, "work_shift_id", spec().references("work_shifts (id)"))    \
    C(bool, isCredit, "is_credit", spec().defaultsTo(false))                               \
    C(double, balance, "balance", spec().defaultsTo(0.0))                                  \
    C(QString, status, "status", spec().defaultsTo("active"))

TOLVANO_ROW_TYPES(
    Invoice, InvoicesCompanion, INVOICES_COLUMNS,
    static InvoicesCompanion insert(qint64 customerId, qint64 fiscalCloseId, qint64 userId, QDateTime date,
                                    double subtotal, double total) {
        // With nothing more set, the sale is stored as active, not synced, not on credit and with
        // a balance of 0. For a credit sale the caller has to set isCredit and balance on the
        // returned companion, as well as tax and workShiftId where they apply.
        InvoicesCompanion values;
        values.customerId = customerId;
        values.fiscalCloseId = fiscalCloseId;
        values.userId = userId;
        values.date = std::move(date);
        values.subtotal = subtotal;
        values.total = total;
        return values;
    })
