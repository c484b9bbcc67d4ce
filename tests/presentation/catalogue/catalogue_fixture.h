/*
 * Points the providers at the test's own database, so that rows written by stored() and rows read
 * by the notifier are the same ones.
 */
#pragma once
// The catalogue on a fresh database file through the real providers.

#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/catalogue/catalogue_providers.h"

class CatalogueTest : public StaffDatabaseTest {
protected:
    CatalogueTest() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
    }

    // A stored product; `barcode` empty stores none.
    qint64 stored(qint64 id, const QString& name, qint64 stock = 0, const QString& barcode = {},
                  std::optional<qint64> categoryId = std::nullopt) {
        // The row goes past the notifier straight to the DAO, so a test calls loadProducts()
        // before it reads the notifier's list.
        ProductsCompanion values = ProductsCompanion::insert(name, 1000.0);
        values.id = id;
        values.stock = stock;
        if (!barcode.isEmpty()) values.barcode = barcode;
        if (categoryId) values.categoryId = *categoryId;
        return db.productsDao().addProduct(values);
    }
    static std::vector<qint64> ids(const std::vector<ProductModel>& products) {
        std::vector<qint64> out;
        for (const ProductModel& product : products) out.push_back(product.id);
        return out;
    }
    ProductsNotifier& products() { return context.read(productsProvider); }

    // As a member of the derived class it is destroyed before the inherited db that its providers
    // borrow.
    AppContext context;
};
