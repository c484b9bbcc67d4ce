// The report queries through the repository on the worker connection, and
// the panel providers over them, on a real database file.

#include "infrastructure/database/providers/database_worker_provider.h"
#include "reports_fixture.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

namespace {

using namespace std::chrono_literals;

// Noon by default, well away from both ends of the day, for tests where the time does not matter.
QDateTime at(int month, int day, QTime time = QTime(12, 0)) { return QDateTime(QDate(2026, month, day), time); }

// Counts both the first and the last day. From 13 February to 14 March 2026 that is 16 + 14 = 30;
// in the leap year 2024 it is 29 + 1; over the new year, 25 days of December and 5 of January. The
// end drops the milliseconds even when the clock stands at 999.
TEST(DateRangeFilterTest, LastDaysIsThirtyCalendarDaysEndingTonight) {
    const struct {
        QDateTime now;
        QDateTime start;
        QDateTime end;
    } cases[] = {
        {at(3, 14, QTime(10, 0)), at(2, 13, QTime(0, 0)), at(3, 14, QTime(23, 59, 59))},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
         QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))},
        {at(1, 5, QTime(23, 59, 59, 999)), QDateTime(QDate(2025, 12, 7), QTime(0, 0)), at(1, 5, QTime(23, 59, 59))},
    };
    for (const auto& c : cases) {
        const DateRangeFilter range = DateRangeFilter::lastDays(ManualClock(c.now));
        EXPECT_EQ(range.start, c.start) << c.now.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(range.end, c.end) << c.now.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(range.end.time().msec(), 0);
    }
}

// An unset field in the changes means keep the old value, so leaving out the category cannot
// remove it and a separate flag has to. The flag wins when both are given. A threshold of 0 is a
// real value and is not taken for unset.
TEST(InventoryStockFiltersTest, CopyWithRemovesACategoryOnlyThroughClearCategory) {
    const InventoryStockFilters defaults;
    EXPECT_EQ(defaults.categoryId, std::nullopt);
    EXPECT_FALSE(defaults.lowStockOnly);
    EXPECT_EQ(defaults.threshold, 5);
    const InventoryStockFilters breads = defaults.copyWith({.categoryId = 3});
    const struct {
        InventoryStockFilters::Changes changes;
        InventoryStockFilters expected;
    } cases[] = {
        {{}, breads},
        {{.lowStockOnly = true}, {3, true, 5}},
        {{.threshold = 0}, {3, false, 0}},
        {{.categoryId = 7}, {7, false, 5}},
        {{.clearCategory = true}, {std::nullopt, false, 5}},
        {{.categoryId = 7, .clearCategory = true}, {std::nullopt, false, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(breads.copyWith(c.changes), c.expected);
}

class ReportsRepositoryTest : public ReportsFixture {
protected:
    // Turns an asynchronous query into a plain call. QCoro starts the wrapping coroutine at once,
    // and waitFor() then runs the event loop until the answer is stored. The optional tells an
    // answer that is empty, such as an empty list, from no answer at all.
    template <class T>
    T await(QCoro::Task<T> task) {
        std::optional<T> value;
        // The closure outlives the coroutine that reads through it.
        auto body = [&]() -> QCoro::Task<void> { value = co_await std::move(task); };
        auto runner = body();
        waitFor([&] { return value.has_value(); });
        // A query that throws leaves the optional empty as well, so it ends here only after the
        // full wait and with this message instead of its own.
        if (!value) throw std::runtime_error("the query did not answer");
        return std::move(*value);
    }
    ReportsRepository& reports() { return context.read(reportsRepositoryProvider); }
};

// Two sales sit exactly on the ends and two lie one second outside them. Only the inner ones
// count: 2 + 1 = 3 loaves at 1000 give 3000 over two invoices. The cake was sold only outside the
// range or on a voided invoice, so it must not appear in any report.
TEST_F(ReportsRepositoryTest, BothEndsCountToTheSecondAndVoidedSalesNever) {
    const qint64 bread = productNamed(QStringLiteral("Pan"), 1000.0);
    const qint64 cake = productNamed(QStringLiteral("Queque"), 5000.0);
    const QDateTime start = at(3, 1, QTime(0, 0));
    const QDateTime end = at(3, 14, QTime(23, 59, 59));
    sell(start, bread, 2);
    const qint64 lastSecond = sell(end, bread, 1);
    sell(end.addSecs(1), cake, 9);  // 00:00:00 of the next day
    sell(start.addSecs(-1), cake, 9);
    sell(at(3, 5), cake, 4, true);  // voided

    const auto top = await(reports().getTopSellingProducts(start, end));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].productName, QStringLiteral("Pan"));
    EXPECT_EQ(top[0].quantity, 3);

    const auto profit = await(reports().getProfitReport(start, end));
    ASSERT_EQ(profit.size(), 1u);
    EXPECT_EQ(profit[0].revenue, 3000.0);

    const auto lines = await(reports().getProductSalesDetail({bread, cake}, start, end));
    ASSERT_EQ(lines.size(), 2u);
    // The newest sale comes first, so the one from the last second leads.
    EXPECT_EQ(lines[0].invoiceId, lastSecond);

    const ReportStatsModel stats = await(reports().getCustomReportData(start, end));
    EXPECT_EQ(stats.invoiceCount, 2);
    EXPECT_EQ(stats.totalSales, 3000.0);
}

// The sale of 5 March lies between the two dates, so a query that quietly swapped them would find
// it. The reversed range must be taken as it stands and match nothing.
TEST_F(ReportsRepositoryTest, AStartAfterTheEndGivesEmptyLists) {
    const qint64 bread = productNamed(QStringLiteral("Pan"));
    sell(at(3, 5), bread, 2);
    const QDateTime start = at(3, 10, QTime(0, 0));
    const QDateTime end = at(3, 1, QTime(23, 59, 59));
    EXPECT_TRUE(await(reports().getTopSellingProducts(start, end)).empty());
    EXPECT_TRUE(await(reports().getProfitReport(start, end)).empty());
    EXPECT_TRUE(await(reports().getProductSalesDetail({bread}, start, end)).empty());
    EXPECT_EQ(await(reports().getCustomReportData(start, end)).invoiceCount, 0);
}

// All twelve products sold 3 units, so the tenth place is tied with those after it; the list is
// still cut at ten.
TEST_F(ReportsRepositoryTest, TopSellersStopAtTenEvenWithTies) {
    for (int i = 0; i < 12; ++i) sell(at(3, 5), productNamed(QStringLiteral("P%1").arg(i)), 3);
    EXPECT_EQ(await(reports().getTopSellingProducts(at(3, 1), at(3, 14))).size(), 10u);
}

// Uses its own coroutine instead of await(), which would report the error only as a missing answer
// after a long wait. Here the exception must travel from the worker to the code awaiting the rows.
TEST_F(ReportsRepositoryTest, AFailingQueryFailsTheCall) {
    db.connection().execute(QStringLiteral("DROP TABLE invoice_items"));
    bool failed = false;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<std::vector<TopSellingProductModel>> rows =
                reports().getTopSellingProducts(at(3, 1), at(3, 14));
            co_await std::move(rows);
        } catch (const std::exception&) {
            failed = true;
        }
    };
    auto runner = body();
    waitFor([&] { return failed; });
    EXPECT_TRUE(failed);
}

// Counts the queries asked and holds back the answer for ranges that start
// on the 1st, so that a newer range can overtake it.
class SlowReports final : public ReportsRepository {
public:
    using ReportsRepository::ReportsRepository;
    QCoro::Task<std::vector<TopSellingProductModel>> getTopSellingProducts(QDateTime start, QDateTime end) override {
        // Counted before the pause, so a query that is later overtaken is included.
        ++topQueries;
        // A range from 1 March is held back by 300 ms, while the default one, from 13 February,
        // goes straight through. The pause runs on real time and not on the manual clock.
        if (start.date().day() == 1) {
            QCoro::Task<> pause = QCoro::sleepFor(300ms);
            co_await std::move(pause);
        }
        QCoro::Task<std::vector<TopSellingProductModel>> rows = ReportsRepository::getTopSellingProducts(start, end);
        co_return co_await std::move(rows);
    }
    QCoro::Task<std::vector<ProductSaleDetailModel>> getProductSalesDetail(std::vector<qint64> ids, QDateTime start,
                                                                           QDateTime end) override {
        ++detailQueries;
        QCoro::Task<std::vector<ProductSaleDetailModel>> rows =
            ReportsRepository::getProductSalesDetail(std::move(ids), start, end);
        co_return co_await std::move(rows);
    }
    int topQueries = 0;
    int detailQueries = 0;
};

class ReportPanelsTest : public ReportsFixture {
protected:
    ReportPanelsTest() {
        // The override runs only when the repository is first read. Until then the pointer to it
        // stays null, so a test may look at the counters only after a query has been asked for.
        // The container owns the object; the pointer merely observes it.
        context.override(reportsRepositoryProvider, [this](AppContext& c) -> std::shared_ptr<ReportsRepository> {
            auto made = std::make_shared<SlowReports>(c.read(databaseWorkerProvider));
            slow = made.get();
            return made;
        });
    }
    SlowReports* slow = nullptr;
};

// A panel's choices live as long as somebody holds them. While held, asking again returns the same
// object; once the last holder lets go, the next panel starts from the defaults.
TEST_F(ReportPanelsTest, APanelOpenedAgainStartsFromItsDefaults) {
    auto mode = watchPanel(context, productsReportModeProvider);
    auto range = watchPanel(context, profitDateRangeProvider);
    auto filters = watchPanel(context, inventoryStockFiltersProvider);
    EXPECT_EQ(mode->state(), ProductsReportMode::topSelling);
    EXPECT_EQ(range->state(), DateRangeFilter::lastDays(clock));
    EXPECT_EQ(filters->state(), InventoryStockFilters{});
    mode->set(ProductsReportMode::singleProduct);
    range->set({at(1, 1, QTime(0, 0)), at(1, 2, QTime(23, 59, 59))});
    filters->set(filters->state().copyWith({.categoryId = 2, .lowStockOnly = true}));
    // Another range of its own.
    EXPECT_EQ(watchPanel(context, topProductsDateRangeProvider)->state(), DateRangeFilter::lastDays(clock));
    EXPECT_EQ(watchPanel(context, profitDateRangeProvider), range);  // shared while held

    mode.reset();
    range.reset();
    filters.reset();
    // Moving the clock shows that the default range is worked out anew and not remembered: on 2
    // April it starts on 4 March.
    clock.set(at(4, 2, QTime(8, 0)));
    EXPECT_EQ(watchPanel(context, productsReportModeProvider)->state(), ProductsReportMode::topSelling);
    EXPECT_EQ(watchPanel(context, profitDateRangeProvider)->state(), DateRangeFilter::lastDays(clock));
    EXPECT_EQ(watchPanel(context, inventoryStockFiltersProvider)->state(), InventoryStockFilters{});
}

// The default range misses the sale of 10 January and counts 1 unit; the wider one counts 4 + 1 =
// 5. Setting a range puts the report back to loading at once, and each range costs exactly one
// query.
TEST_F(ReportPanelsTest, ANewRangeRunsTheQueryAgainAndTheResultHoldsItsRange) {
    const qint64 bread = productNamed(QStringLiteral("Pan"));
    sell(at(1, 10), bread, 4);
    sell(at(3, 10), bread, 1);
    auto top = watchPanel(context, topProductsReportProvider);
    EXPECT_TRUE(top->state().isLoading());
    settled(*top);
    ASSERT_TRUE(top->state().isData());
    ASSERT_EQ(top->state().value()->size(), 1u);
    EXPECT_EQ(top->state().value()->front().quantity, 1);

    // The result keeps its range alive, so the panel's change reaches it.
    watchPanel(context, topProductsDateRangeProvider)->set({at(1, 2, QTime(0, 0)), at(3, 31, QTime(23, 59, 59))});
    EXPECT_TRUE(top->state().isLoading());
    settled(*top);
    EXPECT_EQ(top->state().value()->front().quantity, 5);
    EXPECT_EQ(slow->topQueries, 2);
}

TEST_F(ReportPanelsTest, ASlowQueryIsDroppedOnceANewerOneHasAnswered) {
    const qint64 bread = productNamed(QStringLiteral("Pan"));
    sell(at(3, 2), bread, 7);
    sell(at(3, 10), bread, 1);
    auto top = watchPanel(context, topProductsReportProvider);
    auto range = watchPanel(context, topProductsDateRangeProvider);
    // The first query, for the default range, must be over before the race starts; it is the first
    // of the three counted at the end.
    settled(*top);
    range->set({at(3, 1, QTime(0, 0)), at(3, 14, QTime(23, 59, 59))});  // slow: 8 units
    range->set({at(3, 9, QTime(0, 0)), at(3, 14, QTime(23, 59, 59))});  // fast: 1 unit
    settled(*top);
    EXPECT_EQ(top->state().value()->front().quantity, 1);
    int changes = 0;
    // Connected only after the fast answer is in, so any signal counted from here on would come
    // from the late one.
    QObject::connect(top.get(), &NotifierBase::changed, [&] { ++changes; });
    // The condition is never true, so this waits the full 600 ms, twice the pause of the slow
    // query, while events keep being delivered.
    waitFor([] { return false; }, 600);  // the slow answer arrives meanwhile
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(top->state().value()->front().quantity, 1);
    EXPECT_EQ(slow->topQueries, 3);
}

// With nothing chosen the report is an empty list straight away, without loading. A change of
// range then notifies nobody.
TEST_F(ReportPanelsTest, WithNoProductChosenNoQueryRuns) {
    const qint64 bread = productNamed(QStringLiteral("Pan"));
    sell(at(3, 10), bread, 2);
    auto lines = watchPanel(context, productSalesDetailProvider);
    ASSERT_TRUE(lines->state().isData());
    EXPECT_TRUE(lines->state().value()->empty());
    int changes = 0;
    QObject::connect(lines.get(), &NotifierBase::changed, [&] { ++changes; });
    watchPanel(context, productSalesDateRangeProvider)->set({at(1, 1, QTime(0, 0)), at(3, 31, QTime(23, 59, 59))});
    EXPECT_EQ(changes, 0);
    // Stronger than a count of zero: the repository has not even been created. The counters can be
    // read only after the next step, which chooses a product and so creates it.
    EXPECT_FALSE(context.contains(reportsRepositoryProvider));

    watchPanel(context, selectedProductsForSalesProvider)->set({bread});
    settled(*lines);
    ASSERT_EQ(lines->state().value()->size(), 1u);
    EXPECT_EQ(slow->detailQueries, 1);
    // Clearing the choice empties the list at once, so there is nothing to wait for and the count
    // stays at 1.
    watchPanel(context, selectedProductsForSalesProvider)->set({});
    EXPECT_TRUE(lines->state().value()->empty());
    EXPECT_EQ(slow->detailQueries, 1);
}

// A product is low when its stock is at or below the threshold: 5 loaves against the default of 5
// are flagged, 40 coffees are not. With the threshold at 4 the same 5 are no longer low, so a list
// of low stock only comes out empty.
TEST_F(ReportPanelsTest, TheStockReportFollowsItsFiltersAndFlagsEveryRow) {
    const qint64 breads = db.categories().insert(CategoriesCompanion::insert(QStringLiteral("Panes")));
    productNamed(QStringLiteral("Café"), 800.0, 40);
    const qint64 roll = productNamed(QStringLiteral("Bollo"), 300.0, 5);
    // Written with SQL because productNamed() does not take a category.
    db.connection().execute(QStringLiteral("UPDATE products SET category_id = %1 WHERE id = %2").arg(breads).arg(roll));
    auto stock = watchPanel(context, inventoryStockReportProvider);
    settled(*stock);
    // Reads the current state on every call and marks low rows with an exclamation mark, so one
    // comparison covers the rows, their order and the flag.
    auto names = [&] {
        QStringList out;
        for (const InventoryStockItemModel& row : *stock->state().value())
            out << row.productName + (row.isLowStock ? QStringLiteral("!") : QString());
        return out;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bollo!"), QString::fromUtf8("Café")}));

    auto filters = watchPanel(context, inventoryStockFiltersProvider);
    filters->set(filters->state().copyWith({.categoryId = breads}));
    settled(*stock);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Bollo!")});
    // Clears the category in the same change, so the empty result is due to the threshold alone
    // and not to the earlier category filter.
    filters->set(filters->state().copyWith({.clearCategory = true, .lowStockOnly = true, .threshold = 4}));
    settled(*stock);
    EXPECT_EQ(names(), QStringList{});
}

}  // namespace
