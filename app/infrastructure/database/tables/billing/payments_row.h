#pragma once
// The money taken for an invoice, one row per payment method used.
// method_id is NOT NULL under ON DELETE SET NULL, so a method in use
// cannot be deleted.

#include "infrastructure/database/schema/row_types.h"

#define PAYMENTS_COLUMNS(C)                                                                        \
    C(qint64, id, "id", autoIncrementKey())                                                        \
    C(qint64, invoiceId, "invoice_id", spec().references("invoices (id) ON DELETE CASCADE"))       \
    C(qint64, methodId, "method_id", spec().references("payment_methods (id) ON DELETE SET NULL")) \
    C(double, amount, "amount", spec())                                                            \
    C(Opt<double>, receivedAmount, "received_amount", spec())                                      \
    C(Opt<double>, changeGiven, "change_given", spec())                                            \
    C(QDateTime, date, "date", spec().defaultsToNow())                                             \
    C(Opt<QString>, note, "note", spec())

TOLVANO_ROW_TYPES(
    Payment, PaymentsCompanion, PAYMENTS_COLUMNS,
    static PaymentsCompanion insert(qint64 invoiceId, qint64 methodId, double amount) {
        PaymentsCompanion values;
        values.invoiceId = invoiceId;
        values.methodId = methodId;
        values.amount = amount;
        return values;
    })
