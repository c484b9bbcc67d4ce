/*
 * Reads products joined with their category names, writes them, and deletes those that nothing
 * else depends on. The reads that return models share _select, which adds the caller's condition
 * to one common query. A deletion goes through kReferences table by table and stops at the first
 * that still holds the product, so the array's order decides which message is raised.
 */
#include "infrastructure/database/daos/products_dao.h"

#include "domain/models/product_in_use_exception.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"
#include "infrastructure/database/daos/update_by_id.h"

namespace {

ProductModel toModel(const Product& p, std::optional<QString> categoryName) {
    return ProductModel{p.id,       p.name,      p.description, p.categoryId, std::move(categoryName),
                        p.barcode,  p.price,     p.cost,        p.stock,      p.tax,
                        p.isActive, p.isFavorite};
}

// One table that can block a deletion. The text in besides is appended to the WHERE clause as it
// stands, so it has to begin with AND.
struct Reference {
    const char* table;
    const char* message;
    // Rows of the table that do not keep the product: none unless given.
    const char* besides = "";
};

// In the order the user is told about them.
const Reference kReferences[] = {
    {"invoice_items", "Este producto tiene facturas registradas y no se puede eliminar. Desactívalo en su lugar."},
    // The opening stock typed in the form is its first row; it goes with the product.
    {"stock_movements",
     "Este producto tiene movimientos de inventario registrados y no se puede eliminar. Desactívalo en su lugar.",
     " AND NOT (type = 'adjustment_in' AND previous_stock = 0 AND note = ?2 AND "
     "id = (SELECT MIN(id) FROM stock_movements WHERE product_id = ?1))"},
    {"production_order_items",
     "Este producto está usado en pedidos de producción y no se puede eliminar. Desactívalo en su lugar."},
    {"recipes", "Este producto tiene una receta vinculada y no se puede eliminar. Desactívalo en su lugar."},
};

}  // namespace

// The where text becomes part of the statement, so values belong in params. The outer join keeps
// products that have no category, and their category name is then absent.
std::vector<ProductModel> ProductsDao::_select(const QString& where, const SqlParams& params) const {
    const ProductsTable p = database().products().createAlias(QStringLiteral("p"));
    const QString sql = QStringLiteral("SELECT ") + p.selectColumns() +
                        QStringLiteral(
                            ", c.name AS category_name FROM products p "
                            "LEFT OUTER JOIN categories c ON c.id = p.category_id ") +
                        where;
    std::vector<ProductModel> products;
    database().connection().query(sql, params, [&](const ResultRow& row) {
        products.push_back(
            toModel(ProductsTable::read(row, QStringLiteral("p")), optionalText(row, QStringLiteral("category_name"))));
    });
    return products;
}

std::vector<ProductModel> ProductsDao::getAllProducts() const { return _select({}, {}); }

std::optional<ProductModel> ProductsDao::getProductById(qint64 id) const {
    auto found = _select(QStringLiteral("WHERE p.id = ?"), {id});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::optional<qint64> ProductsDao::getStock(qint64 id) const {
    // Stays empty unless a row is found, which tells an unknown product from one whose stock is 0.
    std::optional<qint64> stock;
    database().connection().query(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {id},
                                  [&](const ResultRow& row) { stock = row.statement().intAt(0); });
    return stock;
}

qint64 ProductsDao::addProduct(const ProductsCompanion& values) const { return database().products().insert(values); }

void ProductsDao::updateProduct(const ProductsCompanion& values) const {
    updateById(database().products(), values, "el producto");
}

void ProductsDao::deleteProduct(qint64 id) const {
    // Checks and deletions share one transaction, so no reference can be added between them.
    database().connection().transaction([&] {
        for (const Reference& reference : kReferences) {
            // For recipes this gives SELECT 1 FROM recipes WHERE product_id = ?1 LIMIT 1. For
            // stock_movements the extra condition uses ?1 again and adds ?2, the opening note.
            const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE product_id = ?1%2 LIMIT 1")
                                    .arg(QLatin1String(reference.table), QLatin1String(reference.besides));
            // The note is bound only where the statement contains ?2, so the values match the
            // placeholders.
            const SqlParams params =
                *reference.besides ? SqlParams{id, QString::fromUtf8(kOpeningStockNote)} : SqlParams{id};
            if (!database().connection().queryValue(sql, params).isNull())
                throw ProductInUseException(QString::fromUtf8(reference.message));
        }
        // Past the checks, the only movement that can be left is the opening adjustment. It is
        // removed before the product it refers to.
        database().stockMovements().deleteWhere(QStringLiteral("product_id = ?"), {id});
        database().products().deleteWhere(QStringLiteral("id = ?"), {id});
    });
}
