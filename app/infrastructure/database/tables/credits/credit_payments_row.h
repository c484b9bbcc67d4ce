/*
 * Defines the payments made later on a credit sale and the companion that inserts one, linked to
 * its customer, invoice, payment method and fiscal closure.
 */
#pragma once
// Money paid against the debt of a credit sale ("Abonos").

#include "infrastructure/database/schema/row_types.h"

// None of the references has a delete action, so with foreign keys enforced an invoice that has
// such payments cannot be deleted, although its lines and ordinary payments would cascade.
#define CREDIT_PAYMENTS_COLUMNS(C)                                                         \
    C(qint64, id, "id", autoIncrementKey())                                                \
    C(qint64, customerId, "customer_id", spec().references("customers (id)"))              \
    C(qint64, invoiceId, "invoice_id", spec().references("invoices (id)"))                 \
    C(qint64, methodId, "method_id", spec().references("payment_methods (id)"))            \
    C(qint64, fiscalCloseId, "fiscal_close_id", spec().references("fiscal_closures (id)")) \
    C(Opt<qint64>, workShiftId, "work_shift_id", spec().references("work_shifts (id)"))    \
    C(double, amount, "amount", spec())                                                    \
    C(QDateTime, date, "date", spec().defaultsToNow())                                     \
    C(Opt<QString>, note, "note", spec())

TOLVANO_ROW_TYPES(
    CreditPayment, CreditPaymentsCompanion, CREDIT_PAYMENTS_COLUMNS,
    static CreditPaymentsCompanion insert(qint64 customerId, qint64 invoiceId, qint64 methodId, qint64 fiscalCloseId,
                                          double amount) {
        // The customer and invoice references are independent of each other, so the caller has to
        // pass the customer that the invoice belongs to. The date defaults to now.
        CreditPaymentsCompanion values;
        values.customerId = customerId;
        values.invoiceId = invoiceId;
        values.methodId = methodId;
        values.fiscalCloseId = fiscalCloseId;
        values.amount = amount;
        return values;
    })
