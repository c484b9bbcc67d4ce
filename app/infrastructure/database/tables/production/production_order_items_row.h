/*
 * Describes the order line columns and builds their row type and change set, tying each line to
 * one order and one product.
 */
#pragma once
// The product lines of a production order; the coefficient used is copied
// in so that a stored order survives later calibration changes.

#include "infrastructure/database/schema/row_types.h"

// The two references act differently on delete: removing an order removes its lines, while a
// product still named by a line cannot be removed. Both depend on foreign keys being enabled on
// the connection.
#define PRODUCTION_ORDER_ITEMS_COLUMNS(C)                                                         \
    C(qint64, id, "id", autoIncrementKey())                                                       \
    C(qint64, orderId, "order_id", spec().references("production_orders (id) ON DELETE CASCADE")) \
    C(qint64, productId, "product_id", spec().references("products (id)"))                        \
    C(double, quantity, "quantity", spec())                                                       \
    C(QString, unit, "unit", spec())                                                              \
    C(double, coefficientUsedKg, "coefficient_used_kg", spec())                                   \
    C(Opt<QString>, subProductBreakdownJson, "sub_product_breakdown_json", spec())

// The order must already be stored, since its id is needed here. orderId and productId share a
// type, so their order in the call matters. The optional breakdown is left for the caller to set.
TOLVANO_ROW_TYPES(
    ProductionOrderItemRow, ProductionOrderItemsCompanion, PRODUCTION_ORDER_ITEMS_COLUMNS,
    static ProductionOrderItemsCompanion insert(qint64 orderId, qint64 productId, double quantity, QString unit,
                                                double coefficientUsedKg) {
        ProductionOrderItemsCompanion values;
        values.orderId = orderId;
        values.productId = productId;
        values.quantity = quantity;
        values.unit = std::move(unit);
        values.coefficientUsedKg = coefficientUsedKg;
        return values;
    })
