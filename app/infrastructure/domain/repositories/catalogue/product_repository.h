#pragma once
// The catalogue's way to the products data access object.

#include "domain/models/product_model.h"
#include "infrastructure/database/tables/inventory/products_row.h"

#include <optional>
#include <vector>

class ProductsDao;

class ProductRepository {
public:
    explicit ProductRepository(ProductsDao& dao) : _dao(dao) {}
    virtual ~ProductRepository() = default;

    virtual std::vector<ProductModel> getAllProducts();
    virtual std::optional<ProductModel> getProductById(qint64 id);
    virtual qint64 addProduct(const ProductsCompanion& values);
    // Refuses a change set without an id before reaching the database.
    virtual void updateProduct(const ProductsCompanion& values);
    // Throws ProductInUseException while sales, movements, orders or recipes refer to it.
    virtual void deleteProduct(qint64 id);

private:
    ProductsDao& _dao;
};
