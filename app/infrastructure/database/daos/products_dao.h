#pragma once
// The catalogue's products with their category names.

#include "domain/models/product_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/sqlite/sql_value.h"
#include "infrastructure/database/tables/inventory/products_row.h"

#include <optional>
#include <vector>

class ProductsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Active and inactive products, in no particular order.
    std::vector<ProductModel> getAllProducts() const;
    std::optional<ProductModel> getProductById(qint64 id) const;
    // The stock alone, for the ledger's writes; none for an unknown id.
    std::optional<qint64> getStock(qint64 id) const;
    qint64 addProduct(const ProductsCompanion& values) const;
    // Writes the present values of the product the change set's id names.
    void updateProduct(const ProductsCompanion& values) const;
    // The note of the adjustment that brings a new product to the stock typed
    // in its form.
    static constexpr const char* kOpeningStockNote = "Stock inicial";
    // Throws ProductInUseException when sales, stock movements, production
    // orders or recipes still refer to the product; its opening stock
    // adjustment alone does not, and is deleted with it.
    void deleteProduct(qint64 id) const;

private:
    std::vector<ProductModel> _select(const QString& where, const SqlParams& params) const;
};
