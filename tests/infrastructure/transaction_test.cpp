// Transactions, savepoints and the change bus: a commit reports its tables
// once, a rollback reports nothing and leaves nothing behind.

#include "core/state/watched_query.h"
#include "table_fixture.h"

#include <QSignalSpy>

namespace {

class TransactionTest : public TableFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line already uses db. Connecting only
        // afterwards keeps anything published during set-up out of the record, so each test starts
        // with published empty.
        TableFixture::SetUp();
        QObject::connect(&db->bus(), &TableChangeBus::tablesChanged,
                         [this](const TableSet& tables) { published.push_back(tables); });
    }
    std::vector<TableSet> published;
    CategoriesTable table() { return CategoriesTable(db.get()); }
};

}  // namespace

TEST_F(TransactionTest, WriteOutsideTransactionIsReportedAtOnce) {
    table().insert(CategoriesCompanion::insert("Panes"));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], TableSet{"categories"});
    // An update that matches nothing touched nothing.
    table().update(CategoriesCompanion{.name = "x"}, "id = ?", {999});
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(TransactionTest, CommitReportsEveryTouchedTableOnceAfterCommit) {
    db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Panes"));
        table().insert(CategoriesCompanion::insert("Dulces"));
        ProductsTable(db.get()).insert(ProductsCompanion::insert("Pan", 500.0));
        // Raw SQL comes with the set of tables it touches as third argument, which the typed
        // insert() calls do not need. products is then named twice in this transaction, and the
        // set absorbs the repeat.
        db->execute("UPDATE products SET stock = stock + ?", {3}, {"products"});
        EXPECT_TRUE(published.empty()) << "nothing may be reported before the commit";
    });
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], (TableSet{"categories", "products"}));
}

TEST_F(TransactionTest, ExceptionRollsBackRethrowsAndReportsNothing) {
    EXPECT_THROW(db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Panes"));
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(count("categories"), 0);
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(db->inTransaction());
    // The connection is usable again afterwards.
    table().insert(CategoriesCompanion::insert("Panes"));
    EXPECT_EQ(count("categories"), 1);
}

TEST_F(TransactionTest, FailedNestedSavepointKeepsTheOuterWork) {
    db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Outer"));
        // A transaction() inside another becomes a savepoint. EXPECT_THROW catches the inner
        // exception within the outer callback; if it got out, the outer transaction would roll
        // back too and "Outer" would be lost.
        EXPECT_THROW(db->transaction([&] {
            table().insert(CategoriesCompanion::insert("Inner"));
            ProductsTable(db.get()).insert(ProductsCompanion::insert("Pan", 1.0));
            // Refused by SQLite: the product does not exist.
            StockMovementsTable(db.get()).insert(StockMovementsCompanion::insert(999, "sale", 1, 0, -1));
        }),
                     SqliteError);
        // The callback's return value is passed through transaction(), and a new savepoint works
        // after a failed one.
        const int value = db->transaction([&] {
            table().insert(CategoriesCompanion::insert("Second inner"));
            return 7;
        });
        EXPECT_EQ(value, 7);
    });
    std::vector<QString> names;
    for (const Category& c : table().select("ORDER BY id")) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<QString>{"Outer", "Second inner"}));
    EXPECT_EQ(count("products"), 0);
    ASSERT_EQ(published.size(), 1u);
    // The rolled-back savepoint's products are not reported.
    EXPECT_EQ(published[0], TableSet{"categories"});
}

TEST_F(TransactionTest, SqliteErrorsCarryExtendedCodes) {
    PermissionsTable permissions(db.get());
    permissions.insert(PermissionsCompanion::insert("caja.abrir", "Abrir caja", "Caja"));
    try {
        permissions.insert(PermissionsCompanion::insert("caja.abrir", "Otra", "Caja"));
        FAIL() << "a duplicate key must be refused";
    } catch (const SqliteError& error) {
        // An extended code is the primary code plus a multiple of 256: 2067 is 19 + 8 × 256, and
        // its low byte is the 19 that primaryCode() returns. The CHECK failure below is 19 + 1 ×
        // 256 = 275.
        EXPECT_EQ(error.extendedCode(), 2067);  // SQLITE_CONSTRAINT_UNIQUE
        EXPECT_EQ(error.primaryCode(), 19);
    }
    try {
        db->execute("INSERT INTO products (name, price, is_active) VALUES ('x', 1, 2)", {}, {"products"});
        FAIL() << "the boolean CHECK must refuse 2";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.extendedCode(), 275);  // SQLITE_CONSTRAINT_CHECK
    }
    // The one report belongs to the first insert. The refused statements add none, not even the
    // raw one that named products.
    EXPECT_TRUE(published.size() == 1u);
}

TEST_F(TransactionTest, ConnectionUsesWalAndFullSync) {
    // WAL needs a database file; an in-memory database would answer "memory" here.
    EXPECT_EQ(std::get<QString>(db->queryValue("PRAGMA journal_mode").storage()), "wal");
    // 2 is SQLite's number for FULL, which syncs the log at each commit. With NORMAL, 1, the
    // latest commits could be lost in a power failure.
    EXPECT_EQ(std::get<qint64>(db->queryValue("PRAGMA synchronous").storage()), 2);
}

TEST_F(TransactionTest, WatchedQueryRerunsOnlyForItsTables) {
    WatchedQuery<qint64> watched(db->bus(), {"categories"}, [&] { return count("categories"); });
    // The query has already run once in the constructor, so the spy does not see that run. From
    // here the value goes 0, 1, 3 while the spy counts 1 and then 2: the products insert and the
    // rolled-back insert trigger nothing, and two inserts in one transaction trigger one run.
    QSignalSpy spy(&watched, &WatchedQueryBase::changed);
    EXPECT_EQ(watched.value(), 0);
    table().insert(CategoriesCompanion::insert("Panes"));
    EXPECT_EQ(watched.value(), 1);
    ProductsTable(db.get()).insert(ProductsCompanion::insert("Pan", 1.0));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_THROW(db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Dulces"));
        throw std::runtime_error("no");
    }),
                 std::runtime_error);
    EXPECT_EQ(spy.count(), 1);
    db->transaction([&] {
        table().insert(CategoriesCompanion::insert("A"));
        table().insert(CategoriesCompanion::insert("B"));
    });
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(watched.value(), 3);
}

TEST_F(TransactionTest, WatchedQueryKeepsLastResultWhenARunFails) {
    bool fail = false;
    WatchedQuery<qint64> watched(db->bus(), {"categories"}, [&] {
        if (fail) throw std::runtime_error("query failed");
        return count("categories");
    });
    // Set only after the first run, so that there is a result, 0, to keep. The failing run leaves
    // that 0 although the table now has one row, and error() tells the two apart. The exception
    // must not escape through insert(), which would end the test.
    fail = true;
    table().insert(CategoriesCompanion::insert("Panes"));
    EXPECT_TRUE(watched.error());
    EXPECT_EQ(watched.value(), 0);
    fail = false;
    watched.refresh();
    EXPECT_FALSE(watched.error());
    EXPECT_EQ(watched.value(), 1);
}

TEST_F(TransactionTest, DeleteReportsTheTablesItsCascadesReach) {
    // Only ON DELETE CASCADE counts. credit_payments also refers to invoices, but without a
    // cascade, and is absent; so are work_shifts under users and the four tables that refer to
    // products.
    EXPECT_EQ(tablesReachedByDelete("invoices"), (TableSet{"invoices", "invoice_items", "payments"}));
    EXPECT_EQ(tablesReachedByDelete("users"), (TableSet{"users", "user_roles", "user_permissions"}));
    EXPECT_EQ(tablesReachedByDelete("products"), TableSet{"products"});
    table().insert(CategoriesCompanion::insert("Panes"));
    published.clear();
    // The table was empty, so its first row has id 1. The second, identical delete finds no row.
    table().deleteWhere("id = ?", {1});
    table().deleteWhere("id = ?", {1});
    ASSERT_EQ(published.size(), 1u) << "a delete that removed nothing reports nothing";
    EXPECT_EQ(published[0], TableSet{"categories"});
}
