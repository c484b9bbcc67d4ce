/*
 * Checks the stock movement ledger: how its filters combine, what names and types its lines carry,
 * when a watched list is delivered again and which inserts are refused. Movements are stored with
 * insertMovement, usually by way of move(), and read back through watchMovements, either with
 * ids() for a single look or with a watch kept alive to count deliveries.
 */
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"

class StockMovementsDaoTest : public SalesDatabaseTest {
protected:
    // Quantity 2 and stock 10 to 8 are the same for all types, even for a purchase; the tests vary
    // product, type, time and user.
    qint64 move(qint64 product, StockMovementType type, const QDateTime& at, std::optional<qint64> user = {}) {
        auto values = StockMovementsCompanion::insert(product, type.dbValue(), 2, 10, 8);
        values.createdAt = at;
        values.userId = user;
        return StockMovementsDao(*db).insertMovement(values);
    }

    // Takes the watch's first value and lets the watch go on return, so later changes are not
    // seen. The ids keep the order of the list.
    std::vector<qint64> ids(const StockMovementsDao& dao, std::optional<QDateTime> from, std::optional<QDateTime> to,
                            std::vector<qint64> products, std::optional<StockMovementType> type) {
        std::vector<qint64> found;
        const auto watch = dao.watchMovements(from, to, std::move(products), type);
        for (const StockMovementModel& m : *watch->value()) found.push_back(m.id);
        return found;
    }

    const QDateTime day{QDate(2024, 3, 1), QTime(0, 0)};
};

TEST_F(StockMovementsDaoTest, LedgerFilters) {
    StockMovementsDao dao(*db);
    const qint64 bread = addProduct("Pan");
    const qint64 milk = addProduct("Leche");
    const qint64 a = move(bread, StockMovementType::sale, day.addSecs(3600), sellerId);
    const qint64 b = move(milk, StockMovementType::adjustmentOut, day.addSecs(7200));
    const qint64 c = move(bread, StockMovementType::purchase, day.addDays(2));
    const qint64 d = move(milk, StockMovementType::adjustmentOut, day.addDays(-3));

    struct Case {
        const char* name;
        std::optional<QDateTime> from, to;
        std::vector<qint64> products;
        std::optional<StockMovementType> type;
        std::vector<qint64> expected;
    };
    // The movements are c on the 3rd, b at 02:00 and a at 01:00 on the 1st, and d three days
    // before the 1st. A lone from at midnight on the 1st still lists d, which shows that a single
    // date is ignored.
    const Case cases[] = {
        {"everything, newest first", {}, {}, {}, {}, {c, b, a, d}},
        {"both dates, ends included", day.addSecs(3600), day.addSecs(7200), {}, {}, {b, a}},
        {"only from: no date filter", day, {}, {}, {}, {c, b, a, d}},
        {"only to: no date filter", {}, day, {}, {}, {c, b, a, d}},
        {"by type", {}, {}, {}, StockMovementType::adjustmentOut, {b, d}},
        {"by product", {}, {}, {bread}, {}, {c, a}},
        {"all filters", day, day.addDays(1), {milk, bread}, StockMovementType::sale, {a}},
    };
    for (const Case& k : cases) EXPECT_EQ(ids(dao, k.from, k.to, k.products, k.type), k.expected) << k.name;

    // Thousands of chosen products, beyond SQLite's limit of bound parameters.
    std::vector<qint64> many(40000);
    // These 40000 ids start after the last product and match nothing. The one real id goes last,
    // so a list cut short would lose it.
    std::iota(many.begin(), many.end(), milk + 1);
    many.push_back(milk);
    EXPECT_EQ(ids(dao, {}, {}, many, {}), (std::vector<qint64>{b, d}));
}

TEST_F(StockMovementsDaoTest, LinesCarryNamesAndTypes) {
    StockMovementsDao dao(*db);
    const qint64 bread = addProduct("Pan");
    const qint64 mine = move(bread, StockMovementType::saleReversal, day, sellerId);
    // No user has this id. The movement is stored all the same and is listed without a name.
    const qint64 lost = move(bread, StockMovementType::sale, day, 4242);
    const qint64 none = move(bread, StockMovementType::sale, day);
    // The stored text is matched by case: SALE is not taken for sale and reads as adjustmentIn
    // below.
    withoutForeignKeys(QStringLiteral("UPDATE stock_movements SET type = 'SALE' WHERE id = %1").arg(none));

    auto watch = dao.watchMovements({}, {}, {}, {});
    // Same time: all three, in whatever order SQLite gives.
    std::map<qint64, StockMovementModel> byId;
    for (const StockMovementModel& m : *watch->value()) byId[m.id] = m;
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[mine].type, StockMovementType::saleReversal);
    EXPECT_EQ(byId[mine].userName, "vendedor");
    EXPECT_EQ(byId[mine].productName, "Pan");
    EXPECT_EQ(byId[mine].previousStock, 10);
    EXPECT_EQ(byId[mine].newStock, 8);
    EXPECT_EQ(byId[lost].userId, 4242);
    EXPECT_EQ(byId[lost].userName, std::nullopt);
    EXPECT_EQ(byId[none].type, StockMovementType::adjustmentIn);

    int deliveries = 0;
    QObject::connect(watch.get(), &WatchedQueryBase::changed, [&] { ++deliveries; });
    // Two tables are written, yet the single commit gives one delivery.
    connection().transaction([&] {
        move(bread, StockMovementType::sale, day.addSecs(5));
        ProductsCompanion stock;
        stock.stock = 6;
        db->products().update(stock, QStringLiteral("id = ?"), {bread});
    });
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(watch->value()->size(), 4u);
    db->customers().update(
        [] {
            CustomersCompanion c;
            c.phone = QStringLiteral("1");
            return c;
        }(),
        QStringLiteral("id = 1"));
    EXPECT_EQ(deliveries, 1);

    // An empty type and one of 21 characters are refused as invalid data, while the unknown
    // product 9999 ends in an SQLite error. None of the three adds a line to the watched list.
    EXPECT_THROW(dao.insertMovement(StockMovementsCompanion::insert(bread, "", 1, 0, 1)), InvalidDataError);
    EXPECT_THROW(dao.insertMovement(StockMovementsCompanion::insert(bread, QString(21, u'x'), 1, 0, 1)),
                 InvalidDataError);
    EXPECT_THROW(dao.insertMovement(StockMovementsCompanion::insert(9999, "sale", 1, 0, 1)), SqliteError);
    EXPECT_EQ(watch->value()->size(), 4u);
}
