/*
 * Hands the catalogue's reads and writes to the products DAO, with adding and updating built on
 * the same set of columns.
 */
#include "infrastructure/domain/repositories/catalogue/product_repository.h"

#include "infrastructure/database/daos/products_dao.h"

namespace {

// A new catalogue column must be set here too, or neither addProduct nor updateProduct will pass
// it on.
ProductsCompanion fullChangeSet(const ProductModel& product) {
    ProductsCompanion values;
    values.id = product.id;
    values.name = product.name;
    values.description = product.description;
    values.categoryId = product.categoryId;
    values.barcode = product.barcode;
    values.price = product.price;
    values.cost = product.cost;
    values.stock = product.stock;
    values.tax = product.tax;
    values.isActive = product.isActive;
    values.isFavorite = product.isFavorite;
    return values;
}

}  // namespace

std::vector<ProductModel> ProductRepository::getAllProducts() { return _dao.getAllProducts(); }

std::optional<ProductModel> ProductRepository::getProductById(qint64 id) { return _dao.getProductById(id); }

qint64 ProductRepository::addProduct(const ProductModel& product) { return _dao.addProduct(fullChangeSet(product)); }

void ProductRepository::updateProduct(const ProductModel& product, bool keepStock) {
    ProductsCompanion values = fullChangeSet(product);
    // Absent means the column is not written at all. If the form loaded a stock of 10 and a sale
    // has since made it 8, saving the form leaves 8.
    if (keepStock) values.stock = FieldValue<qint64>::absent();
    _dao.updateProduct(values);
}

void ProductRepository::deleteProduct(qint64 id) { _dao.deleteProduct(id); }
