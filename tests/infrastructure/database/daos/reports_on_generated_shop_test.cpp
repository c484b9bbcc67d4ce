// The report figures of a small generated shop, against the same figures
// worked out here from the raw rows.

#include "infrastructure/database/daos/reports_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"
#include "support/shop_data_generator.h"

#include <cmath>

namespace {

// The database is generated once for the suite and shared by its tests through static members. The
// tests here just read it, and a new one has to do the same, since rows it added would shift the
// figures the others compare.
class GeneratedShopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        db = new AppDatabase(AppDatabaseConnection::atPath(folder->filePath(QStringLiteral("shop.sqlite"))));
        ShopDataOptions options;
        options.days = 12;
        options.salesPerDay = 40;
        options.products = 30;
        options.categories = 4;
        options.customers = 15;
        summary = generateShopData(*db, options);
    }
    // The database object goes before the folder, because deleting the QTemporaryDir removes the
    // directory that holds the database file.
    static void TearDownTestSuite() {
        delete db;
        delete folder;
    }

    // The middle of the history, cut inside a day.
    QDateTime from() const { return summary.firstSale.addDays(3).addSecs(3 * 3600); }
    // With a first sale on the 1st at 08:00, the range runs from the 4th at 11:00 to the 9th at
    // 10:00, so both end days are counted in part.
    QDateTime to() const { return summary.firstSale.addDays(8).addSecs(2 * 3600); }
    bool inRange(const QDateTime& at) const { return at >= from() && at <= to(); }

    static inline QTemporaryDir* folder = nullptr;
    static inline AppDatabase* db = nullptr;
    static inline ShopDataSummary summary;
};

struct Sold {
    qint64 quantity = 0;
    double total = 0.0;
};

}  // namespace

TEST_F(GeneratedShopTest, TheHistoryIsWhatWasAskedFor) {
    EXPECT_EQ(summary.closures, 12);
    EXPECT_EQ(qint64(db->invoices().select().size()), summary.invoices);
    EXPECT_EQ(qint64(db->invoiceItems().select().size()), summary.invoiceItems);
    EXPECT_EQ(qint64(db->payments().select().size()), summary.payments);
    EXPECT_EQ(qint64(db->stockMovements().select().size()), summary.stockMovements);
    EXPECT_EQ(db->fiscalClosures().select("WHERE status = 'open'").size(), 1u);
    EXPECT_EQ(db->fiscalClosures().selectSingle("WHERE status = 'open'")->id, summary.openClosureId);
    // Forty sales a day over 12 days would be 480; the bound of 360 leaves room for days that sell
    // less.
    EXPECT_GT(summary.invoices, 12 * 30);
}

TEST_F(GeneratedShopTest, SalesReportsMatchTheRows) {
    std::map<qint64, Invoice> active;
    for (const Invoice& i : db->invoices().select())
        if (i.status == "active" && inRange(i.date)) active[i.id] = i;
    std::map<qint64, Product> products;
    for (const Product& p : db->products().select()) products[p.id] = p;
    std::map<qint64, Sold> sold;
    // The lowest and the sixth lowest product id, as the map is ordered by key. This needs six
    // products or more.
    std::vector<qint64> chosen = {products.begin()->first, std::next(products.begin(), 5)->first};
    // A multiset, because one invoice may hold two lines with equal quantity and total, and both
    // must be found.
    std::multiset<std::tuple<qint64, qint64, double>> chosenLines;
    for (const InvoiceItem& item : db->invoiceItems().select()) {
        // An item is placed in time by its invoice, so items of inactive or out-of-range invoices
        // drop out here.
        if (!active.count(item.invoiceId)) continue;
        sold[item.productId].quantity += item.quantity;
        sold[item.productId].total += item.total;
        if (std::find(chosen.begin(), chosen.end(), item.productId) != chosen.end())
            chosenLines.insert({item.invoiceId, item.quantity, item.total});
    }
    // With more than ten products sold, the list of ten below has to be cut short.
    ASSERT_GT(sold.size(), 10u);
    ReportsDao reports(*db);

    const auto top = reports.getTopSellingProducts(from(), to());
    ASSERT_EQ(top.size(), 10u);
    std::vector<qint64> quantities;
    for (const auto& [id, s] : sold) quantities.push_back(s.quantity);
    // Sorting through reverse iterators puts the largest first. Quantities are compared without
    // ids, since products that tie, as in 9, 7, 7, may come in either order.
    std::sort(quantities.rbegin(), quantities.rend());
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].quantity, quantities[i]);

    const auto profit = reports.getProfitReport(from(), to());
    ASSERT_EQ(profit.size(), sold.size());
    for (std::size_t i = 1; i < profit.size(); ++i) EXPECT_GE(profit[i - 1].revenue, profit[i].revenue);
    double revenue = 0.0, cost = 0.0, expectedRevenue = 0.0, expectedCost = 0.0;
    for (const auto& row : profit) {
        revenue += row.revenue;
        cost += row.cost;
    }
    for (const auto& [id, s] : sold) {
        expectedRevenue += s.total;
        // A product without a cost adds nothing, and the cost is the one in the catalogue now, not
        // one kept with the sale.
        expectedCost += products[id].cost.value_or(0.0) * double(s.quantity);
    }
    // The sums may add the same doubles in another order, so they are compared within 0.01.
    EXPECT_NEAR(revenue, expectedRevenue, 0.01);
    EXPECT_NEAR(cost, expectedCost, 0.01);

    const auto lines = reports.getProductSalesDetail(chosen, from(), to());
    std::multiset<std::tuple<qint64, qint64, double>> got;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        got.insert({lines[i].invoiceId, lines[i].quantity, lines[i].total});
        if (i > 0) {
            // Lines of one invoice share its date, so equal neighbours are allowed.
            EXPECT_GE(lines[i - 1].date, lines[i].date);
        }
        // operator[] gives an empty Invoice for an id outside the range, so a line that does not
        // belong fails on its date too.
        EXPECT_EQ(lines[i].date, active[lines[i].invoiceId].date);
    }
    EXPECT_EQ(got, chosenLines);
}

TEST_F(GeneratedShopTest, CustomStatsMatchTheRows) {
    std::set<qint64> active;
    double totalSales = 0.0;
    for (const Invoice& i : db->invoices().select())
        if (i.status == "active" && inRange(i.date)) {
            active.insert(i.id);
            totalSales += i.total;
        }
    std::map<qint64, QString> methodNames;
    for (const PaymentMethod& m : db->paymentMethods().select()) methodNames[m.id] = m.name;
    std::map<QString, double> byMethod;
    // A payment counts when its invoice does, whatever its own date. Amounts are grouped by method
    // name, so two methods of one name would share an entry.
    for (const Payment& p : db->payments().select())
        if (active.count(p.invoiceId)) byMethod[methodNames[p.methodId]] += p.amount;
    double overage = 0.0, shortage = 0.0;
    // The conditional picks the variable to add to: a difference of -500 adds 500 to shortage, and
    // 0 goes there too without changing it.
    for (const FiscalClosureDetail& d : db->fiscalClosureDetails().select())
        if (inRange(d.createdAt)) (d.difference > 0 ? overage : shortage) += std::abs(d.difference);
    qint64 withdrawals = 0;
    double withdrawn = 0.0;
    for (const CashMovement& m : db->cashMovements().select())
        if (m.type == "withdraw" && inRange(m.createdAt)) {
            ++withdrawals;
            withdrawn += std::abs(m.amount);
        }

    const ReportStatsModel stats = ReportsDao(*db).getCustomReportStats(from(), to());
    EXPECT_EQ(stats.invoiceCount, qint64(active.size()));
    EXPECT_NEAR(stats.totalSales, totalSales, 0.01);
    // The sizes are compared first, since a name unknown to byMethod would just read as 0.0 in the
    // loop below.
    ASSERT_EQ(stats.paymentMethodTotals.size(), byMethod.size());
    for (const auto& [name, amount] : stats.paymentMethodTotals)
        EXPECT_NEAR(amount, byMethod[name], 0.01) << name.toStdString();
    EXPECT_NEAR(stats.totalOverage, overage, 0.001);
    EXPECT_NEAR(stats.totalShortage, shortage, 0.001);
    EXPECT_EQ(stats.withdrawalsCount, withdrawals);
    EXPECT_NEAR(stats.totalWithdrawals, withdrawn, 0.001);
    // Keeps the two withdrawal checks from passing on a range that has none.
    EXPECT_GT(withdrawals, 0);
}

TEST_F(GeneratedShopTest, StockReportMatchesTheCatalogue) {
    const auto rows = ReportsDao(*db).getCurrentStockReport({}, true, 50);
    qint64 low = 0;
    // The comparison adds 1 or 0, and the limit is inclusive: a stock of 50 counts, 51 does not.
    for (const Product& p : db->products().select()) low += p.stock <= 50;
    EXPECT_EQ(qint64(rows.size()), low);
    for (const auto& row : rows) EXPECT_TRUE(row.isLowStock);
}
