#pragma once
// The catalogue's way to the products data access object.

#include "domain/models/product_model.h"

#include <optional>
#include <vector>

class ProductsDao;

class ProductRepository {
public:
    explicit ProductRepository(ProductsDao& dao) : _dao(dao) {}
    virtual ~ProductRepository() = default;

    virtual std::vector<ProductModel> getAllProducts();
    virtual std::optional<ProductModel> getProductById(qint64 id);
    // Stores every column of the catalogue but the per-product low-stock
    // threshold, which the catalogue never writes. Returns the new id.
    virtual qint64 addProduct(const ProductModel& product);
    // Writes the same columns by the product's id; with `keepStock` the stored
    // stock stays as it is (the stock ledger moves it).
    virtual void updateProduct(const ProductModel& product, bool keepStock);
    // Throws ProductInUseException while sales, movements, orders or recipes refer to it.
    virtual void deleteProduct(qint64 id);

private:
    ProductsDao& _dao;
};
