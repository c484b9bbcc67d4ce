#include "infrastructure/domain/repositories/catalogue/product_repository.h"

#include "infrastructure/database/daos/products_dao.h"

#include <stdexcept>

std::vector<ProductModel> ProductRepository::getAllProducts() { return _dao.getAllProducts(); }

std::optional<ProductModel> ProductRepository::getProductById(qint64 id) { return _dao.getProductById(id); }

qint64 ProductRepository::addProduct(const ProductsCompanion& values) { return _dao.addProduct(values); }

void ProductRepository::updateProduct(const ProductsCompanion& values) {
    if (!values.id.isPresent()) throw std::invalid_argument("El producto a actualizar no tiene id.");
    _dao.updateProduct(values);
}

void ProductRepository::deleteProduct(qint64 id) { _dao.deleteProduct(id); }
