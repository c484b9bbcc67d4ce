/*
 * Tests the storage of production calibrations, orders and recipes. Calibrations live under one
 * rule, a single active row, so the tests read the flag from the table as well as through the DAO.
 * Orders are written together with their lines, and failures are forced on a bad line to see that
 * neither part is left without the other. The builders in the fixture fill valid rows, which lets
 * a test set only what it is about.
 */
#include "domain/production/production_order_review_status.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/database/daos/production_orders_dao.h"
#include "infrastructure/database/daos/recipes_dao.h"
#include "staff_database_test.h"

#include <sqlite3.h>
#include <QSignalSpy>

namespace {

class ProductionDaosTest : public StaffDatabaseTest {
protected:
    ProductionCalibrationsDao& calibrations() { return db.productionCalibrationsDao(); }
    ProductionOrdersDao& orders() { return db.productionOrdersDao(); }

    // applyNewVersion both stores the row and makes it the active one. The explicit time gives the
    // newest-first list a known order.
    qint64 version(const char* text, const QDateTime& at) {
        auto values = ProductionCalibrationsCompanion::insert(QString::fromLatin1(text), QStringLiteral("{}"),
                                                              QStringLiteral("manual_edit"));
        values.createdAt = at;
        return calibrations().applyNewVersion(values);
    }
    // Returns each row that carries the flag, so none or several can be seen; getActiveCalibration
    // throws when there are two.
    std::vector<qint64> activeIds() {
        std::vector<qint64> ids;
        for (const auto& row : db.productionCalibrations().select(QStringLiteral("WHERE is_active = 1")))
            ids.push_back(row.id);
        return ids;
    }
    static ProductionOrdersCompanion order(const QDateTime& at) {
        auto values = ProductionOrdersCompanion::insert(QStringLiteral("dulce"), QStringLiteral("1.0.0"), 2.825, 3.0);
        values.createdAt = at;
        return values;
    }
    static ProductionOrderItemsCompanion line(qint64 productId, double quantity = 10) {
        // The order id 0 is only a placeholder. createOrder has to put in the real one, as the
        // count by order_id further down shows.
        auto values = ProductionOrderItemsCompanion::insert(0, productId, quantity, QStringLiteral("unidad"), 0.0825);
        values.subProductBreakdownJson = std::nullopt;
        return values;
    }
};

TEST_F(ProductionDaosTest, KeepsExactlyOneVersionActive) {
    // The database starts with one active version. The later ones are dated 2030, which keeps it
    // last in the list.
    const qint64 seeded = activeIds().at(0);
    const QDateTime base(QDate(2030, 1, 1), QTime(8, 0));
    const qint64 second = version("1.0.1", base);
    const qint64 third = version("1.0.2", base.addDays(1));
    EXPECT_EQ(activeIds(), std::vector<qint64>{third});
    EXPECT_EQ(calibrations().getAllVersions().front().id, third);  // newest first
    EXPECT_EQ(calibrations().getAllVersions().back().id, seeded);

    calibrations().restoreVersion(second);
    EXPECT_EQ(activeIds(), std::vector<qint64>{second});
    // Restoring the version that is already active must not end with its flag cleared.
    calibrations().restoreVersion(second);
    EXPECT_EQ(calibrations().getActiveCalibration()->id, second);

    // An unknown id must not leave the production screens without a calibration.
    EXPECT_THROW(calibrations().restoreVersion(424242), CalibrationVersionNotFoundError);
    EXPECT_EQ(activeIds(), std::vector<qint64>{second});

    // A version the table refuses rolls back before the old one is cleared for good.
    ProductionCalibrationsCompanion incomplete;
    incomplete.version = QStringLiteral("1.0.3");
    EXPECT_THROW(calibrations().applyNewVersion(incomplete), InvalidDataError);
    EXPECT_EQ(activeIds(), std::vector<qint64>{second});
}

TEST_F(ProductionDaosTest, WatchingTheActiveVersionReportsTwoActiveRows) {
    const auto active = calibrations().watchActiveCalibration();
    QSignalSpy published(active.get(), &WatchedQueryBase::changed);
    const qint64 next = version("1.0.1", QDateTime::currentDateTime());
    // One signal although two rows change, the old flag cleared and the new row added: the watcher
    // must not be shown the state in between.
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ((*active->value())->id, next);

    // Raw SQL makes both the seeded and the new version active, which the DAO's own calls don't
    // allow. The last argument names the changed table, so that queries watching it run again.
    db.connection().execute(QStringLiteral("UPDATE production_calibrations SET is_active = 1"), {},
                            {QStringLiteral("production_calibrations")});
    ASSERT_TRUE(active->error());
    try {
        // The error is held as an exception_ptr, so its text can be read only by throwing it
        // again.
        std::rethrow_exception(active->error());
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Expected exactly one element, but got 2");
    }
    // A direct read fails as well, rather than picking one of the two rows.
    EXPECT_THROW(calibrations().getActiveCalibration(), std::runtime_error);
}

TEST_F(ProductionDaosTest, StoresAnOrderWithItsLinesOrNothing) {
    const qint64 bread = product(), bun = product(QStringLiteral("Bollo"));
    const QDateTime at(QDate(2024, 6, 13), QTime(10, 0));
    // bread is given twice: lines are not merged by product, so three rows are stored.
    const qint64 id = orders().createOrder({line(bread), line(bun), line(bread, 2.5)}, order(at));
    EXPECT_EQ(count(QStringLiteral("production_order_items"), QStringLiteral("order_id = %1").arg(id)), 3);

    EXPECT_THROW(orders().createOrder({line(bread), line(777777)}, order(at)), SqliteError);
    // The new order and its valid bread line are gone along with the bad one, so both counts are
    // still those of the first order.
    EXPECT_EQ(count(QStringLiteral("production_orders")), 1);
    EXPECT_EQ(count(QStringLiteral("production_order_items")), 3);

    // A failed rewrite leaves the old lines in place; an empty one removes them.
    EXPECT_THROW(orders().updateOrder({line(777777)}, {}, id), SqliteError);
    EXPECT_EQ(count(QStringLiteral("production_order_items")), 3);
    // A field not set in the companion keeps its stored value, as createdAt does below, but an
    // empty list of lines means no lines, not unchanged ones.
    ProductionOrdersCompanion rewrite;
    rewrite.recommendedKg = 3.5;
    orders().updateOrder({}, rewrite, id);
    const auto recent = orders().getRecentOrders(20);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_TRUE(recent[0].items.empty());
    EXPECT_EQ(recent[0].order.recommendedKg, 3.5);
    EXPECT_EQ(recent[0].order.createdAt, at);
}

TEST_F(ProductionDaosTest, ReviewWritesAllFiveColumns) {
    const qint64 id = orders().createOrder({}, order(QDateTime::currentDateTime()));
    // Reads the row again at each use, so a check sees what the latest closeOrder stored.
    auto stored = [&] { return orders().getRecentOrders(1).at(0).order; };
    EXPECT_TRUE(isPendingReview(stored()));
    EXPECT_EQ(orders().closeOrder(id, 3.0, QStringLiteral("sobro"), 0.4, std::nullopt, QStringLiteral("Sobró")), 1);
    EXPECT_EQ(stored().leftoverKg, 0.4);
    // Closing again overwrites the first outcome in full: the nullopt arguments are written as
    // nulls and clear both the 0.4 and the note, unlike an unset companion field.
    EXPECT_EQ(orders().closeOrder(id, 3.0, QStringLiteral("justa"), std::nullopt, std::nullopt, std::nullopt), 1);
    const ProductionOrder reviewed = stored();
    EXPECT_FALSE(reviewed.leftoverKg.has_value());
    EXPECT_FALSE(reviewed.shortageKg.has_value());
    EXPECT_FALSE(reviewed.notes.has_value());
    EXPECT_EQ(reviewStatus(reviewed), ProductionOrderReviewStatus::reviewed);
    EXPECT_EQ(orders().closeOrder(9999, 1.0, QStringLiteral("falto"), std::nullopt, 1.0, std::nullopt), 0);
}

TEST_F(ProductionDaosTest, ListsTheNewestOrdersWithTheirLines) {
    const qint64 bread = product();
    const QDateTime base(QDate(2024, 6, 1), QTime(8, 0));
    // The orders are created inside an outer transaction, so createOrder has to work when one is
    // already open.
    db.connection().transaction([&] {
        // Orders 0, 5, 10, 15 and 20 get no lines; the others get two, with quantities i and i +
        // 0.5.
        for (int i = 0; i < 25; ++i)
            orders().createOrder(i % 5 == 0 ? std::vector<ProductionOrderItemsCompanion>{}
                                            : std::vector{line(bread, i), line(bread, i + 0.5)},
                                 order(base.addSecs(60 * i)));
    });
    const auto recent = orders().getRecentOrders(20);
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front().order.createdAt, base.addSecs(60 * 24));
    // Of orders 0 to 24 the newest 20 are 24 down to 5. Number 5 has no lines, so an order without
    // them must still be listed and count towards the 20.
    EXPECT_EQ(recent.back().order.createdAt, base.addSecs(60 * 5));
    EXPECT_TRUE(recent.back().items.empty());
    ASSERT_EQ(recent.front().items.size(), 2u);
    // Lines come back in the order they were given: for i = 24 first 24.0, then 24.5.
    EXPECT_EQ(recent.front().items[0].quantity, 24.0);
    EXPECT_EQ(recent.front().items[1].quantity, 24.5);
}

TEST_F(ProductionDaosTest, ReadsHistoriesLongerThanOneStatementMayBind) {
    const qint64 bread = product();
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    db.connection().transaction([&] {
        for (int i = 0; i < 1300; ++i) orders().createOrder({line(bread, i)}, order(base.addSecs(i)));
    });
    // Lowered from 32766 so that a thousand orders cross the limit.
    sqlite3_limit(db.connection().handle(), SQLITE_LIMIT_VARIABLE_NUMBER, 600);
    // With 600 values per statement, binding the ids of 1300 orders takes at least three
    // statements, for example 600, 600 and 100; a single one would be refused.
    const auto all = orders().getRecentOrders(1000000);
    ASSERT_EQ(all.size(), 1300u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Exactly one line with the matching id shows that none is lost, doubled or given to
        // another order where one batch ends and the next begins.
        ASSERT_EQ(all[i].items.size(), 1u) << i;
        EXPECT_EQ(all[i].items[0].orderId, all[i].order.id);
    }
}

TEST_F(ProductionDaosTest, RecipesSortByCharacterCode) {
    for (const char* name : {"baguette", "Baguette", "Arepa"})
        db.recipesDao().insertRecipe(RecipesCompanion::insert(QString::fromLatin1(name), QStringLiteral("masa"),
                                                              QStringLiteral("[]"), QStringLiteral("[]")));
    auto recipes = db.recipesDao().getAllRecipes();
    // A is 0x41, B is 0x42 and b is 0x62, so the order is Arepa, Baguette, baguette, the reverse
    // of how they were inserted.
    ASSERT_EQ(recipes.size(), 3u);
    EXPECT_EQ(recipes[0].name, QStringLiteral("Arepa"));
    EXPECT_EQ(recipes[1].name, QStringLiteral("Baguette"));
    // No scale mode was given on insert, so this is the default.
    EXPECT_EQ(recipes[2].scaleMode, QStringLiteral("personalizada"));

    // A recipe update may carry a single column; the name and the rest stay as stored.
    RecipesCompanion edit;
    edit.observations = QStringLiteral("Hornear a 180");
    EXPECT_EQ(db.recipesDao().updateRecipe(recipes[2].id, edit), 1);
    EXPECT_EQ(db.recipesDao().deleteRecipe(recipes[0].id), 1);
    recipes = db.recipesDao().getAllRecipes();
    EXPECT_EQ(recipes.size(), 2u);
    // With Arepa deleted, baguette has moved from index 2 to index 1.
    EXPECT_EQ(recipes[1].observations, QStringLiteral("Hornear a 180"));
}

}  // namespace
