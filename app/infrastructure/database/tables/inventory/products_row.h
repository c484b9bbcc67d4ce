/*
 * Describes the products columns and builds their row type and change set, with name and price
 * required for a new product.
 */
#pragma once
// The catalogue: what can be sold or produced. category_id carries no
// reference, so deleting a category changes no product.

#include "infrastructure/database/schema/row_types.h"

// cost, tax and low_stock_threshold are optional, so an unknown value stays distinct from 0. stock
// is a whole number, while price is a double.
#define PRODUCTS_COLUMNS(C)                                          \
    C(qint64, id, "id", autoIncrementKey())                          \
    C(QString, name, "name", spec())                                 \
    C(Opt<QString>, description, "description", spec())              \
    C(Opt<qint64>, categoryId, "category_id", spec())                \
    C(Opt<QString>, barcode, "barcode", spec())                      \
    C(double, price, "price", spec())                                \
    C(Opt<double>, cost, "cost", spec())                             \
    C(qint64, stock, "stock", spec().defaultsTo(0))                  \
    C(Opt<qint64>, lowStockThreshold, "low_stock_threshold", spec()) \
    C(Opt<double>, tax, "tax", spec())                               \
    C(bool, isActive, "is_active", spec().defaultsTo(true))          \
    C(bool, isFavorite, "is_favorite", spec().defaultsTo(false))

// A product made from name and price alone falls back on the defaults: stock 0, active and not a
// favorite. Any other starting state has to be set on the returned change set.
TOLVANO_ROW_TYPES(
    Product, ProductsCompanion, PRODUCTS_COLUMNS, static ProductsCompanion insert(QString name, double price) {
        ProductsCompanion values;
        values.name = std::move(name);
        values.price = price;
        return values;
    })
