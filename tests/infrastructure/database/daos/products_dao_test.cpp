/*
 * Checks the product and category DAOs: listing with category names, partial updates, and the
 * rules that stop a product from being deleted. Products and categories are written through their
 * DAOs, while rows that refer to a product are put straight into their tables. Partial updates
 * rely on companions, in which a value that was not set is left out of the statement. Lists are
 * searched by id, so their order does not matter.
 */
#include "infrastructure/database/daos/products_dao.h"
#include "domain/models/product_in_use_exception.h"
#include "infrastructure/database/daos/categories_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"

using ProductsDaoTest = SalesDatabaseTest;

namespace {
// Returns a copy, or nothing when the id is absent. The tests dereference the result directly, so
// they first check the size of the list.
std::optional<ProductModel> find(const std::vector<ProductModel>& products, qint64 id) {
    for (const ProductModel& p : products)
        if (p.id == id) return p;
    return std::nullopt;
}
}  // namespace

TEST_F(ProductsDaoTest, ListsEveryProductWithItsCategoryName) {
    ProductsDao products(*db);
    CategoriesDao categories(*db);
    const qint64 breads = categories.addCategory(CategoriesCompanion::insert("Panes"));
    const qint64 gone = categories.addCategory(CategoriesCompanion::insert("Temporada"));

    ProductsCompanion withCategory = ProductsCompanion::insert("Baguette", 1200.0);
    withCategory.categoryId = breads;
    const qint64 baguette = products.addProduct(withCategory);
    const qint64 plain = products.addProduct(ProductsCompanion::insert("Bolsa", 50.0));
    ProductsCompanion orphan = ProductsCompanion::insert("Rompope", 3000.0);
    // The category is deleted further down, once the product refers to it. The product is inactive
    // as well, to show that the list does not filter on that.
    orphan.categoryId = gone;
    orphan.isActive = false;
    const qint64 rompope = products.addProduct(orphan);
    // The deletion goes through although a product still uses the category. That product keeps the
    // old id, so its category name must come back empty without the product vanishing from the
    // list.
    EXPECT_EQ(categories.deleteCategory(gone), 1);

    const auto all = products.getAllProducts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(find(all, baguette)->categoryName, "Panes");
    // A product that never had a category is listed the same way, without a name.
    EXPECT_EQ(find(all, plain)->categoryName, std::nullopt);
    EXPECT_EQ(find(all, rompope)->categoryName, std::nullopt);
    EXPECT_EQ(find(all, rompope)->categoryId, gone);
    EXPECT_FALSE(find(all, rompope)->isActive);

    const auto one = products.getProductById(baguette);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "Baguette");
    EXPECT_EQ(one->price, 1200.0);
    // Stock, active and favourite were not set at the insert, so these are the defaults: 0, true
    // and false.
    EXPECT_EQ(one->stock, 0);
    EXPECT_TRUE(one->isActive);
    EXPECT_FALSE(one->isFavorite);
    EXPECT_FALSE(products.getProductById(9999));
}

TEST_F(ProductsDaoTest, UpdateWritesOnlyThePresentValues) {
    ProductsDao products(*db);
    // Every optional value set here differs from its default, so an update that reset the absent
    // ones would show below.
    ProductsCompanion full = ProductsCompanion::insert("Pan casero", 900.0);
    full.barcode = QStringLiteral("7441001");
    full.cost = 400.0;
    full.isFavorite = true;
    const qint64 id = products.addProduct(full);

    // Just the id and the stock are present. The id selects the row, and the stock is the one
    // column that changes.
    ProductsCompanion stockOnly;
    stockOnly.id = id;
    stockOnly.stock = 37;
    products.updateProduct(stockOnly);
    const ProductModel after = *products.getProductById(id);
    EXPECT_EQ(after.stock, 37);
    EXPECT_EQ(after.name, "Pan casero");
    EXPECT_EQ(after.price, 900.0);
    EXPECT_EQ(after.barcode, "7441001");
    EXPECT_EQ(after.cost, 400.0);
    EXPECT_TRUE(after.isFavorite);

    // Without an id there is no telling which row is meant. The call throws, and the stock stays
    // at 37.
    ProductsCompanion withoutId;
    withoutId.stock = 1;
    EXPECT_THROW(products.updateProduct(withoutId), std::invalid_argument);
    EXPECT_EQ(products.getProductById(id)->stock, 37);

    // No row with that id: nothing written, nothing reported.
    ProductsCompanion unknown;
    unknown.id = 9999;
    unknown.name = QStringLiteral("Nada");
    EXPECT_NO_THROW(products.updateProduct(unknown));
    // An update with an unknown id does not turn into an insert: there is still one product.
    EXPECT_EQ(products.getAllProducts().size(), 1u);
}

TEST_F(ProductsDaoTest, DeletionIsRefusedWhileAnythingRefersToTheProduct) {
    ProductsDao products(*db);
    // The sale and the production order below are created once. Each case then links its own
    // product to them.
    const qint64 invoice = db->invoices().insert(
        InvoicesCompanion::insert(1, closureId, sellerId, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), 1000.0, 1000.0));
    const qint64 order =
        db->productionOrders().insert(ProductionOrdersCompanion::insert("masa_dulce", "1.0.0", 10.0, 10.5));

    // One row of the table: refer() creates whatever points to the product, and message is the
    // exact refusal expected afterwards.
    struct Case {
        const char* name;
        std::function<void(qint64)> refer;
        const char* message;  // empty when the product may be deleted
    };
    const Case cases[] = {
        {"sales and movements",
         [&](qint64 id) {
             // This product has both a sale and a stock movement. The message must speak of the
             // invoices, so that check has to come before the one for movements.
             db->invoiceItems().insert(InvoiceItemsCompanion::insert(invoice, id, 1, 1000.0, 1000.0));
             db->stockMovements().insert(StockMovementsCompanion::insert(id, "sale", 1, 5, 4));
         },
         "Este producto tiene facturas registradas y no se puede eliminar. Desactívalo en su lugar."},
        {"movements only",
         [&](qint64 id) { db->stockMovements().insert(StockMovementsCompanion::insert(id, "purchase", 3, 0, 3)); },
         "Este producto tiene movimientos de inventario registrados y no se puede eliminar. Desactívalo en su lugar."},
        {"production order",
         [&](qint64 id) {
             db->productionOrderItems().insert(
                 ProductionOrderItemsCompanion::insert(order, id, 12.0, "unidades", 0.08));
         },
         "Este producto está usado en pedidos de producción y no se puede eliminar. Desactívalo en su lugar."},
        {"recipe only",
         [&](qint64 id) {
             RecipesCompanion recipe = RecipesCompanion::insert("Receta", "producto", "[]", "[]");
             // The link to a product is optional in a recipe, so it is set separately; without it
             // the recipe would not block the deletion.
             recipe.productId = id;
             db->recipes().insert(recipe);
         },
         "Este producto tiene una receta vinculada y no se puede eliminar. Desactívalo en su lugar."},
        {"nothing", [](qint64) {}, ""},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, which would otherwise give just the line shared by all
        // cases.
        SCOPED_TRACE(c.name);
        const qint64 id = addProduct(QString::fromUtf8(c.name));
        c.refer(id);
        // Looks at the first character: an empty text starts with the terminating zero and selects
        // the branch where deletion must succeed.
        if (*c.message) {
            try {
                products.deleteProduct(id);
                // Records the failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "deleted";
            } catch (const ProductInUseException& refused) {
                EXPECT_EQ(refused.message(), QString::fromUtf8(c.message));
            }
            // A refusal must leave the product in place, not just throw.
            EXPECT_TRUE(products.getProductById(id));
        } else {
            products.deleteProduct(id);
            EXPECT_FALSE(products.getProductById(id));
        }
    }
}

TEST_F(ProductsDaoTest, CategoriesAreListedUpdatedAndDeleted) {
    CategoriesDao categories(*db);
    const qint64 id = categories.addCategory(CategoriesCompanion::insert("Bebidas"));
    // Without a name in the companion, "Bebidas" must survive the update of the description. The
    // same companion is used again with an id that does not exist.
    CategoriesCompanion rename;
    rename.id = id;
    rename.description = QStringLiteral("Frías");
    EXPECT_EQ(categories.updateCategory(rename), 1);
    rename.id = 999;
    EXPECT_EQ(categories.updateCategory(rename), 0);

    const auto all = categories.getAllCategories();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "Bebidas");
    EXPECT_EQ(all[0].description, QString::fromUtf8("Frías"));
    EXPECT_EQ(categories.deleteCategory(id), 1);
    // The second deletion finds no row and returns 0 instead of throwing.
    EXPECT_EQ(categories.deleteCategory(id), 0);
}
