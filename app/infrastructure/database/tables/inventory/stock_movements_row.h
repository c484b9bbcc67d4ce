/*
 * Describes the ledger columns and builds their row type and change set, where each row records
 * the quantity together with the stock before and after.
 */
#pragma once
// The stock ledger (kardex): one row per stock change of a product.
// reference_invoice_id and user_id hold ids without a reference.

#include "infrastructure/database/schema/row_types.h"

// product_id references products without a delete action, so with foreign keys on, a product that
// has movements cannot be deleted. type must be 1 to 20 characters long.
#define STOCK_MOVEMENTS_COLUMNS(C)                                         \
    C(qint64, id, "id", autoIncrementKey())                                \
    C(qint64, productId, "product_id", spec().references("products (id)")) \
    C(QString, type, "type", spec().lengthBetween(1, 20))                  \
    C(qint64, quantity, "quantity", spec())                                \
    C(qint64, previousStock, "previous_stock", spec())                     \
    C(qint64, newStock, "new_stock", spec())                               \
    C(Opt<qint64>, referenceInvoiceId, "reference_invoice_id", spec())     \
    C(Opt<qint64>, userId, "user_id", spec())                              \
    C(Opt<QString>, note, "note", spec())                                  \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())

// Nothing here checks that the three stock figures agree, and quantity carries no sign rule. The
// caller works them out and passes them in the order quantity, previous, new; all three are
// qint64, so a swap compiles silently.
TOLVANO_ROW_TYPES(
    StockMovement, StockMovementsCompanion, STOCK_MOVEMENTS_COLUMNS,
    static StockMovementsCompanion insert(qint64 productId, QString type, qint64 quantity, qint64 previousStock,
                                          qint64 newStock) {
        StockMovementsCompanion values;
        values.productId = productId;
        values.type = std::move(type);
        values.quantity = quantity;
        values.previousStock = previousStock;
        values.newStock = newStock;
        return values;
    })
