/*
 * Exercises the product list notifier against a real SQLite file: searching, the codes used to
 * split scanned digits, choosing the next id, and adding, editing and deleting with their effect
 * on the stock ledger. Rows are put in through the DAO or plain SQL, loadProducts() brings them
 * into the notifier, and the tests compare its list with the tables afterwards. A successful
 * change shows in both at once, while a refused one must leave both as they were.
 */
#include "catalogue_fixture.h"
#include "domain/models/product_in_use_exception.h"
#include "infrastructure/database/daos/categories_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"

#include <gtest/gtest.h>

namespace {

class ProductsNotifierTest : public CatalogueTest {};

TEST_F(ProductsNotifierTest, SearchMatchesNameBarcodeAndIdPrefix) {
    stored(12, QStringLiteral("Pan dulce"));
    stored(120, QStringLiteral("Empanada"));
    stored(1234, QStringLiteral("Queque"), 0, QStringLiteral("7501234"));
    stored(312, QStringLiteral("Leche"));
    stored(5, QStringLiteral("Galleta"), 0, QStringLiteral("PAN-005"));
    stored(7, QStringLiteral("Café 12 onzas"));
    products().loadProducts();

    // The query is trimmed and its case ignored. PAN finds 5 by barcode, 12 by name and 120 inside
    // "Empanada". For 12, ids 12, 120 and 1234 start with it and 7 has it in the name, but 312
    // stays out because an id is matched from its start. A blank query gives the whole list, in
    // order of id.
    const struct {
        const char* query;
        std::vector<qint64> expected;
    } cases[] = {
        {"", {5, 7, 12, 120, 312, 1234}},
        {"   ", {5, 7, 12, 120, 312, 1234}},
        {" PAN ", {5, 12, 120}},
        {"12", {7, 12, 120, 1234}},
        {"7501234", {1234}},
        {"leche", {312}},
        {"nada que ver", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(products().search(QString::fromUtf8(c.query))), c.expected) << c.query;
}

// Digits in the quantity field are told apart by the codes stored at that
// moment: adding, editing and deleting a product change what is a code.
TEST_F(ProductsNotifierTest, ReadsInTheQuantityAreSplitByTheCodesOfTheMoment) {
    stored(1, QStringLiteral("Pan"), 0, QStringLiteral("7441001"));
    stored(2, QStringLiteral("Leche"), 0, QStringLiteral(" 74410000000487 "));
    stored(3, QStringLiteral("Bolsa"), 0, QStringLiteral("123"));  // as short as a quantity: never a code
    products().loadProducts();
    const auto split = [this](const char* digits) {
        const auto found = QuantityDialog::splitCode(QString::fromLatin1(digits), products().codes());
        return found ? found->before + QLatin1Char('|') + found->code : QStringLiteral("none");
    };
    // Each column is the expected split after one more change, written as before|code. At first
    // the shortest code has 7 digits, so the 5 digits of 12345 are no code; once 55555 is added
    // they are long enough to count as an unknown one. Four digits before a known code are split
    // off (9999|7441001), but with five the whole read is taken as a code.
    const struct {
        const char* digits;
        const char* loaded;
        const char* added;
        const char* edited;
    } cases[] = {
        {"1234", "none", "none", "none"},
        {"12345", "none", "|12345", "|12345"},
        {"99997441001", "9999|7441001", "9999|7441001", "|99997441001"},
        {"999997441001", "|999997441001", "|999997441001", "|999997441001"},
        {"274410000000487", "2|74410000000487", "2|74410000000487", "2|74410000000487"},
        {"355555", "none", "3|55555", "3|55555"},
        {"7441002", "|7441002", "|7441002", "|7441002"},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.digits), QString::fromLatin1(c.loaded)) << c.digits;

    ProductModel added;
    added.id = 4;
    added.name = QStringLiteral("Café");
    added.barcode = QStringLiteral("55555");
    products().addProduct(added);
    for (const auto& c : cases) EXPECT_EQ(split(c.digits), QString::fromLatin1(c.added)) << c.digits;

    ProductModel edited = products().state()[0];
    ASSERT_EQ(edited.id, 1);
    // With 7441001 gone from the products, 99997441001 no longer ends in a known code and is read
    // whole.
    edited.barcode = QStringLiteral("88888888");
    products().editProduct(edited);
    for (const auto& c : cases) EXPECT_EQ(split(c.digits), QString::fromLatin1(c.edited)) << c.digits;

    // What remains is product 3 with 123, which is no code, so even long reads give nothing.
    for (qint64 id : {1, 2, 4}) products().deleteProduct(id);
    for (const auto& c : cases) EXPECT_EQ(split(c.digits), QStringLiteral("none")) << c.digits;
}

TEST_F(ProductsNotifierTest, ProductWithoutBarcodeMatchesOnNameAndIdOnly) {
    stored(40, QStringLiteral("Bolillo"));
    products().loadProducts();
    // A missing barcode must not be searched as the word null.
    EXPECT_TRUE(products().search(QStringLiteral("null")).empty());
    EXPECT_EQ(ids(products().search(QStringLiteral("4"))), std::vector<qint64>{40});
}

TEST_F(ProductsNotifierTest, NextIdIsTheSmallestFreeOne) {
    const struct {
        std::vector<qint64> stored;
        qint64 next;
    } cases[] = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{}, 1}};
    for (const auto& c : cases) {
        // A context of its own gives each case a new notifier, with nothing kept from the rows of
        // the case before.
        AppContext fresh;
        db.connection().execute(QStringLiteral("DELETE FROM products"));
        for (qint64 id : c.stored) stored(id, QStringLiteral("P%1").arg(id));
        fresh.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        EXPECT_EQ(fresh.read(productsProvider).getNextId(), c.next) << c.stored.size();
    }
}

TEST_F(ProductsNotifierTest, NextIdBeforeTheFirstLoadAsksTheStore) {
    stored(1, QStringLiteral("Pan"));
    stored(2, QStringLiteral("Leche"));
    // Built by hand so that nothing has loaded it. Judged by its empty list the next id would be
    // 1, which is taken in the table.
    ProductsNotifier notLoaded(context.read(productRepositoryProvider));
    ASSERT_TRUE(notLoaded.state().empty());
    EXPECT_EQ(notLoaded.getNextId(), 3);
    notLoaded.loadProducts();
    EXPECT_EQ(notLoaded.getNextId(), 3);
}

TEST_F(ProductsNotifierTest, RefusedDeletesGiveTheFirstReasonInOrderAndKeepTheProduct) {
    for (qint64 id = 1; id <= 4; ++id) stored(id, QStringLiteral("P%1").arg(id));
    SqliteConnection& plain = db.connection();
    plain.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Product 1 is referred to everywhere, product 4 only by a recipe.
    for (qint64 id = 1; id <= 1; ++id)
        plain.execute(QStringLiteral("INSERT INTO invoice_items (invoice_id, product_id, quantity, price, total) "
                                     "VALUES (99, %1, 1, 1, 1)")
                          .arg(id));
    for (qint64 id = 1; id <= 2; ++id)
        plain.execute(QStringLiteral("INSERT INTO stock_movements (product_id, type, quantity, previous_stock, "
                                     "new_stock, created_at) VALUES (%1, 'sale', 1, 1, 0, 0)")
                          .arg(id));
    for (qint64 id = 1; id <= 3; ++id)
        plain.execute(QStringLiteral("INSERT INTO production_order_items (order_id, product_id, quantity, unit, "
                                     "coefficient_used_kg) VALUES (99, %1, 1, 'kg', 1)")
                          .arg(id));
    for (qint64 id = 1; id <= 4; ++id)
        plain.execute(QStringLiteral("INSERT INTO recipes (name, type, product_id, ingredients_json, "
                                     "instructions_json, created_at, updated_at) VALUES ('r', 't', %1, '[]', "
                                     "'[]', 0, 0)")
                          .arg(id));
    plain.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    products().loadProducts();

    // In the order of the checks: invoices, stock movements, production orders, recipes. The
    // ranges above nest, so product n meets reasons[n - 1] first; product 2, for example, has a
    // movement, an order and a recipe, and the movement is named.
    const char* reasons[] = {
        "Este producto tiene facturas registradas y no se puede eliminar. Desactívalo en su lugar.",
        "Este producto tiene movimientos de inventario registrados y no se puede eliminar. Desactívalo en su "
        "lugar.",
        "Este producto está usado en pedidos de producción y no se puede eliminar. Desactívalo en su lugar.",
        "Este producto tiene una receta vinculada y no se puede eliminar. Desactívalo en su lugar.",
    };
    for (qint64 id = 1; id <= 4; ++id) {
        try {
            products().deleteProduct(id);
            ADD_FAILURE() << "deleted " << id;
        } catch (const ProductInUseException& refused) {
            EXPECT_EQ(refused.message(), QString::fromUtf8(reasons[id - 1]));
        }
    }
    EXPECT_EQ(ids(products().state()), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(count(QStringLiteral("products")), 4);
}

TEST_F(ProductsNotifierTest, DeleteRemovesTheRowAndTheEntry) {
    stored(1, QStringLiteral("Pan"));
    stored(2, QStringLiteral("Leche"));
    products().loadProducts();
    products().deleteProduct(1);
    EXPECT_EQ(ids(products().state()), std::vector<qint64>{2});
    EXPECT_EQ(count(QStringLiteral("products")), 1);
}

TEST_F(ProductsNotifierTest, AddedProductHasNoCategoryNameUntilTheNextLoad) {
    const qint64 category = CategoriesDao(db).addCategory(CategoriesCompanion::insert(QStringLiteral("Panes")));
    products().loadProducts();
    ProductModel product;
    product.id = 9;
    product.name = QStringLiteral("Baguette");
    product.categoryId = category;
    product.price = 2.75;
    // The entry added is the model as given, with a category id but no name; the name comes with
    // the next load from the database.
    products().addProduct(product);
    ASSERT_EQ(products().state().size(), 1u);
    EXPECT_FALSE(products().state()[0].categoryName);
    // 2.75 has an exact binary form, so comparing with = in SQL is reliable here.
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM products WHERE id = 9 AND price = 2.75")),
              1);
    products().loadProducts();
    EXPECT_EQ(products().state()[0].categoryName, QStringLiteral("Panes"));
}

TEST_F(ProductsNotifierTest, EditKeepsTheLowStockThresholdAndThePlace) {
    stored(1, QStringLiteral("Pan"));
    stored(2, QStringLiteral("Leche"));
    // Set by plain SQL, outside the model being edited: the edit writes name and stock and has to
    // leave this 3 in the row.
    db.connection().execute(QStringLiteral("UPDATE products SET low_stock_threshold = 3 WHERE id = 1"));
    products().loadProducts();
    ProductModel edited = products().state()[0];
    edited.name = QStringLiteral("Pan casero");
    edited.stock = 8;
    products().editProduct(edited);
    EXPECT_EQ(products().state()[0].name, QStringLiteral("Pan casero"));
    EXPECT_EQ(
        rows(db.connection(), QStringLiteral("SELECT name, stock, low_stock_threshold FROM products WHERE id = 1")),
        QStringList{QStringLiteral("Pan casero|8|3")});
}

TEST_F(ProductsNotifierTest, FailedAddLeavesTheListAsItWas) {
    stored(1, QStringLiteral("Pan"));
    products().loadProducts();
    ProductModel duplicate;
    duplicate.id = 1;
    duplicate.name = QStringLiteral("Otro");
    duplicate.price = 1;
    // Id 1 is taken, so the insert fails. The list may grow only after the store has accepted the
    // row, or it would show two entries here.
    EXPECT_ANY_THROW(products().addProduct(duplicate));
    EXPECT_EQ(products().state().size(), 1u);
}

// The catalogue writes whole products by their id; a change set without one
// stops at the data access.
TEST_F(ProductsNotifierTest, UpdateWithoutIdIsRefusedBeforeTheDatabase) {
    ProductsCompanion values;
    values.name = QStringLiteral("Sin id");
    // std::invalid_argument, not a database error, shows that the missing id is caught before any
    // SQL runs.
    EXPECT_THROW(db.productsDao().updateProduct(values), std::invalid_argument);
}

}  // namespace

TEST_F(ProductsNotifierTest, AStockTypedInTheFormIsAnAdjustmentOfTheLedger) {
    products().loadProducts();
    ProductModel pan;
    pan.id = 60;
    pan.name = QStringLiteral("Pan casero");
    pan.price = 1500;
    pan.stock = 4;
    products().addProduct(pan);
    pan.stock = 10;
    products().editProduct(pan);
    pan.name = QStringLiteral("Pan casero grande");
    products().editProduct(pan);  // the stock as it was: no row
    pan.stock = 7;
    products().editProduct(pan);

    // Each row reads type, quantity, stock before, stock after and note. Quantities are positive
    // and the type gives the direction: 0 to 4 is in 4, 4 to 10 is in 6, 10 to 7 is out 3. Saving
    // the new name with stock 10 unchanged adds no row between them.
    QStringList rows;
    db.connection().query(QStringLiteral("SELECT type || ' ' || quantity || ' ' || previous_stock || ' ' || new_stock "
                                         "|| ' ' || note FROM stock_movements WHERE product_id = 60 ORDER BY id"),
                          {}, [&](const ResultRow& row) { rows << row.statement().textAt(0); });
    EXPECT_EQ(rows, (QStringList{"adjustment_in 4 0 4 Stock inicial", "adjustment_in 6 4 10 Ajuste manual de stock",
                                 "adjustment_out 3 10 7 Ajuste manual de stock"}));
    EXPECT_EQ(db.productsDao().getStock(60), 7);
    EXPECT_EQ(products().state().back().stock, 7);
}

TEST_F(ProductsNotifierTest, AProductOnlyGivenItsOpeningStockCanBeDeleted) {
    products().loadProducts();
    // Goes through the notifier, unlike stored(), because the opening stock has to be entered in
    // the ledger too; the model is returned for later edits.
    const auto created = [this](qint64 id, qint64 stock) {
        ProductModel product;
        product.id = id;
        product.name = QStringLiteral("Producto %1").arg(id);
        product.price = 1000;
        product.stock = stock;
        products().addProduct(product);
        return product;
    };
    const auto movements = [this](qint64 id) {
        return number(db.connection(),
                      QStringLiteral("SELECT COUNT(*) FROM stock_movements WHERE product_id = %1").arg(id));
    };
    // Typed in by mistake, with or without a stock: it goes, and so does its row.
    created(61, 12);
    created(62, 0);
    for (const qint64 id : {61, 62}) {
        EXPECT_NO_THROW(products().deleteProduct(id)) << id;
        EXPECT_FALSE(db.productsDao().getProductById(id)) << id;
        EXPECT_EQ(movements(id), 0) << id;
    }
    // Adjusted afterwards, even from no stock: the ledger keeps it.
    ProductModel adjusted = created(63, 5);
    adjusted.stock = 8;
    products().editProduct(adjusted);
    // Its one movement goes from 0 to 3 and so resembles an opening stock, but it came from an
    // edit and must block the delete.
    ProductModel later = created(64, 0);
    later.stock = 3;
    products().editProduct(later);
    for (const qint64 id : {63, 64}) {
        EXPECT_THROW(products().deleteProduct(id), ProductInUseException) << id;
        EXPECT_TRUE(db.productsDao().getProductById(id)) << id;
    }
    // The opening 5 and the adjustment of 3 are both still there after the refused delete.
    EXPECT_EQ(movements(63), 2);
}
