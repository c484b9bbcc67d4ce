/*
 * Defines the columns of a sale's lines and the companion used to insert one, tying each line to
 * an invoice and a product.
 */
#pragma once
// The lines of a sale. The two references keep their historical text,
// without a blank before "(id)".

#include "infrastructure/database/schema/row_types.h"

// custom() carries the whole constraint text, so NOT NULL has to be written in it. With foreign
// keys enforced, deleting an invoice removes its lines, while a product that appears on a line
// cannot be deleted.
#define INVOICE_ITEMS_COLUMNS(C)                                                                            \
    C(qint64, id, "id", autoIncrementKey())                                                                 \
    C(qint64, invoiceId, "invoice_id", spec().custom("NOT NULL REFERENCES invoices(id) ON DELETE CASCADE")) \
    C(qint64, productId, "product_id", spec().custom("NOT NULL REFERENCES products(id)"))                   \
    C(qint64, quantity, "quantity", spec())                                                                 \
    C(double, price, "price", spec())                                                                       \
    C(double, total, "total", spec())

TOLVANO_ROW_TYPES(
    InvoiceItem, InvoiceItemsCompanion, INVOICE_ITEMS_COLUMNS,
    static InvoiceItemsCompanion insert(qint64 invoiceId, qint64 productId, qint64 quantity, double price,
                                        double total) {
        InvoiceItemsCompanion values;
        values.invoiceId = invoiceId;
        values.productId = productId;
        values.quantity = quantity;
        // Price and total are both taken from the caller; the total is not worked out from
        // quantity and price here.
        values.price = price;
        values.total = total;
        return values;
    })
