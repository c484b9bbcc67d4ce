// Each report of the hub from a change of its filter to the published
// result (the query on the worker connection, awaited through the event
// loop, then published), beside the very same SQL run raw in this process.
// Ranges end at the shop's last sale: 30 days, one year and five years.
//
// The shop's size comes from TOLVANO_BENCH_YEARS (default 1); the figures
// asked for are on the five-year shop: TOLVANO_BENCH_YEARS=5.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/report_sql.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/reports/custom_report_providers.h"
#include "presentation/providers/reports/reports_providers.h"
#include "presentation/screens/reports/panels/report_table_exports.h"
#include "support/bench_shop.h"
#include "support/process_memory.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QCoreApplication& application() {
    // These outlive the function because QCoreApplication goes on using argc and argv after its
    // constructor returns.
    static int argc = 1;
    static char name[] = "reports_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Members are destroyed in reverse order, so the context, which borrows the database, goes before
// it. Keep db declared above context.
struct Shop {
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<AppContext> context;
    QDateTime lastSale;
};

Shop& shop() {
    static Shop shop = [] {
        // The application is created before the database and the providers, since the benchmarks
        // wait for results by running its event loop.
        application();
        Shop s;
        s.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(historyShopFile()));
        s.lastSale = QDateTime::fromSecsSinceEpoch(std::get<qint64>(
            s.db->connection().queryValue(QStringLiteral("SELECT MAX(date) FROM invoices")).storage()));
        s.context = std::make_unique<AppContext>();
        // The override captures the address of the heap object, not of the local s. Returning s
        // may move the unique_ptr, but the database stays where it is and the pointer remains
        // valid.
        AppDatabase* db = s.db.get();
        s.context->override(appDatabaseProvider, [db](AppContext&) { return AppContext::borrowed(*db); });
        return s;
    }();
    return shop;
}

// Counts back from the last sale rather than from today, so a shop generated earlier still has
// sales in the range. With 30, the range runs from 30 days before the last sale up to that sale.
DateRangeFilter lastDays(int days) { return {shop().lastSale.addDays(-days), shop().lastSale}; }
RawParams rawRange(int days) {
    // The start comes before the end, the order in which the report statements take their
    // placeholders. Both are seconds since the epoch, as invoices.date is stored.
    return {lastDays(days).start.toSecsSinceEpoch(), lastDays(days).end.toSecsSinceEpoch()};
}

template <class N>
void published(const N& notifier) {
    // Runs the event loop until the state stops loading, blocking between events instead of
    // spinning. A failed read also ends the wait, so callers that care about success check
    // isData() afterwards.
    while (notifier.state().isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

template <class N>
void rangePanel(benchmark::State& state, const Provider<AutoReleased<DateRangeState>>& rangeOf,
                const Provider<AutoReleased<N>>& resultOf) {
    // Both shared pointers are held for the whole run, because an auto-released provider nobody
    // watches loses its state. The range is watched first, since the result depends on it.
    std::shared_ptr<DateRangeState> range = watchPanel(*shop().context, rangeOf);
    std::shared_ptr<N> result = watchPanel(*shop().context, resultOf);
    // Waits for the first result before the counting starts, so that its publication is not taken
    // for one caused by the loop.
    published(*result);
    const DateRangeFilter filter = lastDays(int(state.range(0)));
    // Every setting of the range must read again: a loop that waits for
    // nothing would time nothing.
    qint64 readings = 0;
    // Counts only publications that carry data, so the loading states in between do not add to the
    // number.
    const QMetaObject::Connection counting = QObject::connect(result.get(), &NotifierBase::changed, [&] {
        if (result->state().isData()) ++readings;
    });
    for (auto _ : state) {
        range->set(filter);
        // This returns at once if set() started no read. The iteration would then time nothing,
        // which is what the count of readings reveals after the loop.
        published(*result);
        if (!result->state().isData()) state.SkipWithError("the query failed");
    }
    // The connected lambda refers to the local counter, so it is cut off before the function
    // returns; the notifier may live longer than this call.
    QObject::disconnect(counting);
    // Ten iterations need at least ten publications with data. More are accepted; fewer mean that
    // some setting was answered without a read.
    if (readings < qint64(state.iterations())) state.SkipWithError("a setting of the range did not read again");
    state.counters["rows"] = double(result->state().value() ? result->state().value()->size() : 0);
}

void raw(benchmark::State& state, const QString& sql, RawParams params) {
    // Built once outside the loop, so constructing the query is not part of the figure; running it
    // and collecting its rows is.
    RawQuery query(shop().db->connection().handle(), sql);
    for (auto _ : state) benchmark::DoNotOptimize(query.rows(params));
}

void BM_TopSellers_Panel(benchmark::State& state) {
    rangePanel(state, topProductsDateRangeProvider, topProductsReportProvider);
}
void BM_TopSellers_Raw(benchmark::State& state) {
    raw(state, ReportSql::topSellingProducts(), rawRange(int(state.range(0))));
}

void BM_Profit_Panel(benchmark::State& state) { rangePanel(state, profitDateRangeProvider, profitReportProvider); }
void BM_Profit_Raw(benchmark::State& state) { raw(state, ReportSql::profit(), rawRange(int(state.range(0)))); }

void BM_ProductLines_Panel(benchmark::State& state) {
    // Held for the run: a released selection would start empty again.
    std::shared_ptr<StateHolder<std::vector<qint64>>> chosen =
        watchPanel(*shop().context, selectedProductsForSalesProvider);
    // The selection is set before rangePanel watches the report, so the first read already has
    // these products. They must match the JSON list in the raw benchmark, or the pair compares
    // different work.
    chosen->set({1, 2, 3, 50, 400});
    rangePanel(state, productSalesDateRangeProvider, productSalesDetailProvider);
}
void BM_ProductLines_Raw(benchmark::State& state) {
    RawParams params = rawRange(int(state.range(0)));
    // The product list is the statement's first parameter, so it goes in front of the two dates:
    // list, start, end.
    params.insert(params.begin(), QStringLiteral("[1,2,3,50,400]"));
    raw(state, ReportSql::productSalesDetail(), params);
}

void BM_Stock_Panel(benchmark::State& state) {
    auto filters = watchPanel(*shop().context, inventoryStockFiltersProvider);
    auto result = watchPanel(*shop().context, inventoryStockReportProvider);
    published(*result);
    for (auto _ : state) {
        // Sets an equal filter in each iteration; copyWith replaces the threshold and takes the
        // other fields from the current state.
        filters->set(filters->state().copyWith({.threshold = 20}));
        published(*result);
    }
    state.counters["rows"] = double(result->state().value()->size());
}
void BM_Stock_Raw(benchmark::State& state) { raw(state, ReportSql::currentStock(false, false), {}); }

// The custom sales report from a change of its filters to the finished
// lines: the statistics read on the worker connection, awaited through the
// event loop, the lines built and published.
void BM_CustomReport_Panel(benchmark::State& state) {
    CustomReportFiltersNotifier& filters = shop().context->read(customReportFiltersProvider);
    const QDate last = shop().lastSale.date();
    // These filters are read from the context and not watched, and they keep their dates between
    // runs. Both dates are therefore set here for each argument, before the report is first
    // watched.
    filters.setFromDate(QDateTime(last.addDays(-int(state.range(0))), QTime(0, 0)));
    filters.setToDate(QDateTime(last, QTime(0, 0)));
    std::shared_ptr<CustomReportDataNotifier> lines = watchPanel(*shop().context, customReportDataProvider);
    published(*lines);
    for (auto _ : state) {
        // The same date is set again on purpose: the call is the change of filter that starts a
        // new read, while the range, and so the work, stays equal between iterations.
        filters.setToDate(QDateTime(last, QTime(0, 0)));
        published(*lines);
        if (!lines->state().isData()) state.SkipWithError("the query failed");
    }
    state.counters["lines"] = double(lines->state().value() ? lines->state().value()->size() : 0);
}
void BM_CustomReport_Raw(benchmark::State& state) {
    sqlite3* handle = shop().db->connection().handle();
    RawQuery sales(handle, ReportSql::salesTotals()), methods(handle, ReportSql::paymentMethodTotals()),
        differences(handle, ReportSql::closingDifferences()), withdrawals(handle, ReportSql::withdrawals());
    CustomReportFilters filters;
    filters.fromDate = shop().lastSale.date().addDays(-int(state.range(0)));
    filters.toDate = shop().lastSale.date();
    // Turns the two calendar dates into exact bounds through the program's own function, so that
    // the raw statements do not depend on a second version of that rule.
    const CustomReportRange range = customReportRange(filters, shop().lastSale);
    const RawParams params{range.start.toSecsSinceEpoch(), range.end.toSecsSinceEpoch()};
    // One report needs all four statements, so one iteration runs them all, each with the same
    // start and end.
    for (auto _ : state) {
        benchmark::DoNotOptimize(sales.rows(params));
        benchmark::DoNotOptimize(methods.rows(params));
        benchmark::DoNotOptimize(differences.rows(params));
        benchmark::DoNotOptimize(withdrawals.rows(params));
    }
}

// The ledger: days 0 means no dates, the whole of it.
KardexFilters ledgerFilters(int days) {
    KardexFilters filters;
    if (days > 0) {
        filters.from = lastDays(days).start;
        filters.to = lastDays(days).end;
    }
    return filters;
}
// Tests days in the same way as ledgerFilters. The two must agree: with 0 the filters hold no
// dates, so the statement has no placeholders and gets no values; with 30 it gets a start and an
// end.
RawParams ledgerParams(int days) { return days > 0 ? rawRange(days) : RawParams{}; }

void ledgerSettled(const KardexReportNotifier& ledger) {
    // Either condition alone keeps the loop waiting: the ledger must have no read under way and
    // its state must not be loading.
    while (ledger.reading() || ledger.state().isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void BM_Kardex_Panel(benchmark::State& state) {
    auto filters = watchPanel(*shop().context, kardexFiltersProvider);
    auto ledger = watchPanel(*shop().context, kardexReportProvider);
    ledgerSettled(*ledger);
    const KardexFilters wanted = ledgerFilters(int(state.range(0)));
    for (auto _ : state) {
        filters->set(wanted);
        ledgerSettled(*ledger);
    }
    state.counters["rows"] = double(ledger->state().value() ? ledger->state().value()->size() : 0);
}
void BM_Kardex_Raw(benchmark::State& state) {
    const int days = int(state.range(0));
    // Only the SQL text is taken from the ledger query; its values are supplied by ledgerParams
    // for the same days.
    raw(state, StockMovementsDao::ledgerQuery(ledgerFilters(days)).sql, ledgerParams(days));
}

// From the panel's first watch to its first list (the newest page of the
// whole ledger, the default range); `rows` is what the list holds.
void BM_Kardex_Open(benchmark::State& state) {
    std::size_t rows = 0;
    double added = 0;
    for (auto _ : state) {
        const double before = residentMemoryMiB();
        // The peak is reset after the current size is noted, so their difference covers this
        // opening alone. With 120 MiB before and a peak of 135, the result is 15. The counter
        // reports the last iteration, not an average.
        resetPeakMemory();
        // Local to the iteration, so the watch is given up at its end and the next iteration
        // watches anew.
        auto ledger = watchPanel(*shop().context, kardexReportProvider);
        ledgerSettled(*ledger);
        rows = ledger->state().value() ? ledger->state().value()->size() : 0;
        benchmark::DoNotOptimize(ledger->state().value());
        added = peakMemoryMiB() - before;
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_added_mib"] = added;
}
// The same page as one raw statement.
void BM_Kardex_Open_Raw(benchmark::State& state) {
    // The limit given to ledgerQuery and the bound value must both be kPage + 1. No filters are
    // set, so it is the only parameter.
    raw(state, StockMovementsDao::ledgerQuery({}, KardexReportNotifier::kPage + 1).sql,
        RawParams{qint64(KardexReportNotifier::kPage + 1)});
}

// A private copy of the shop, for the benchmarks that write.
struct LedgerShop {
    // Declared before the context for the same reason as in Shop: the context borrows this
    // database and must be destroyed first.
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<AppContext> context;
    qint64 product = 0;
};

LedgerShop& ledgerShop() {
    static const std::unique_ptr<LedgerShop> made = [] {
        // Makes the application and the shared shop before anything here. Being completed first,
        // that shop is also destroyed after this one.
        shop();
        auto s = std::make_unique<LedgerShop>();
        const QString path = workingCopy(historyShopFile(), QStringLiteral("ledger"));
        s->db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(path));
        s->context = std::make_unique<AppContext>();
        AppDatabase* db = s->db.get();
        s->context->override(appDatabaseProvider, [db](AppContext&) { return AppContext::borrowed(*db); });
        s->product =
            std::get<qint64>(s->db->connection().queryValue(QStringLiteral("SELECT MIN(id) FROM products")).storage());
        return s;
    }();
    return *made;
}

void storeMovement(LedgerShop& s) {
    StockMovementsCompanion row = StockMovementsCompanion::insert(s.product, QStringLiteral("adjustment_in"), 1, 0, 1);
    // Dated at the last sale, which is the end of the range that lastDays builds; a later date
    // would fall outside the filter and the movement would not reach the list.
    row.createdAt = shop().lastSale;
    s.db->stockMovementsDao().insertMovement(row);
}

// One movement stored on the main connection, until the open panel's list has it.
void BM_Kardex_AfterMovement_Panel(benchmark::State& state) {
    LedgerShop& s = ledgerShop();
    auto filters = watchPanel(*s.context, kardexFiltersProvider);
    filters->set(ledgerFilters(int(state.range(0))));
    auto ledger = watchPanel(*s.context, kardexReportProvider);
    ledgerSettled(*ledger);
    for (auto _ : state) {
        // Right after the store no read may have begun, so reading() alone could end the wait too
        // early. With 4 reads started before, the loop runs until the number has changed and that
        // read is finished.
        const quint64 before = ledger->readsStarted();
        storeMovement(s);
        while (ledger->readsStarted() == before || ledger->reading())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    state.counters["rows"] = double(ledger->state().value()->size());
}
void BM_Kardex_AfterMovement_Raw(benchmark::State& state) {
    LedgerShop& s = ledgerShop();
    const int days = int(state.range(0));
    RawQuery query(s.db->connection().handle(), StockMovementsDao::ledgerQuery(ledgerFilters(days)).sql);
    const RawParams params = ledgerParams(days);
    for (auto _ : state) {
        // Stored through the DAO and read back on the same connection. Each iteration adds a row
        // that stays in the private copy, so the ledger grows slightly during the run.
        storeMovement(s);
        benchmark::DoNotOptimize(query.rows(params));
    }
}

// Each panel's export rows, from the result it shows.
template <class N, class Build>
void exportRows(benchmark::State& state, const std::shared_ptr<N>& result, Build build) {
    published(*result);
    // The result is awaited and its snapshot taken before the loop, so only the building of the
    // table is timed. The snapshot is held while build reads from it, and the fixed time gives
    // each iteration equal input.
    const auto snapshot = result->snapshot();
    const QDateTime at = QDateTime::currentDateTime();
    for (auto _ : state) benchmark::DoNotOptimize(build(*snapshot->value(), at));
    state.counters["rows"] = double(snapshot->value()->size());
}
void BM_TopSellers_ExportRows(benchmark::State& state) {
    auto range = watchPanel(*shop().context, topProductsDateRangeProvider);
    // The range is set before the result is watched, so that the first read uses it, and it stays
    // held until the rows are built.
    range->set(lastDays(int(state.range(0))));
    exportRows(state, watchPanel(*shop().context, topProductsReportProvider),
               [](const auto& rows, const QDateTime& at) { return topSellingTable(rows, at); });
}
void BM_ProductLines_ExportRows(benchmark::State& state) {
    auto chosen = watchPanel(*shop().context, selectedProductsForSalesProvider);
    chosen->set({1, 2, 3, 50, 400});
    auto range = watchPanel(*shop().context, productSalesDateRangeProvider);
    range->set(lastDays(int(state.range(0))));
    // The 5 is the number of products chosen above; change both together.
    exportRows(state, watchPanel(*shop().context, productSalesDetailProvider),
               [](const auto& lines, const QDateTime& at) { return productSalesTable(lines, 5, at); });
}
void BM_Stock_ExportRows(benchmark::State& state) {
    // Not used again, but holding it keeps the filters alive while the report is watched.
    auto filters = watchPanel(*shop().context, inventoryStockFiltersProvider);
    exportRows(state, watchPanel(*shop().context, inventoryStockReportProvider),
               [](const auto& rows, const QDateTime& at) { return inventoryStockTable(rows, at); });
}
void BM_Profit_ExportRows(benchmark::State& state) {
    auto range = watchPanel(*shop().context, profitDateRangeProvider);
    range->set(lastDays(int(state.range(0))));
    exportRows(state, watchPanel(*shop().context, profitReportProvider),
               [](const auto& rows, const QDateTime& at) { return profitTable(rows, at); });
}
// The ledger's export reads the whole range, past the pages the list shows.
void BM_Kardex_ExportRows(benchmark::State& state) {
    const KardexFilters filters = ledgerFilters(int(state.range(0)));
    const QDateTime at = QDateTime::currentDateTime();
    std::size_t rows = 0;
    for (auto _ : state) {
        // Unlike the other export benchmarks, the read is inside the loop, so the figure covers
        // both the query and the building of the table.
        const ReportTable table = kardexTable(StockMovementsDao::movementsOn(shop().db->connection(), filters), at);
        rows = std::size_t(table.rows.size());
        benchmark::DoNotOptimize(table);
    }
    state.counters["rows"] = double(rows);
}

// 5 * 366 is 1830 days, more than any five calendar years, so the last range covers the whole
// five-year shop. Real time is used because the panels' queries run on a worker; the main thread's
// CPU time would leave them out.
#define RANGES ->Arg(30)->Arg(365)->Arg(5 * 366)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_TopSellers_Panel) RANGES;
BENCHMARK(BM_TopSellers_Raw) RANGES;
BENCHMARK(BM_ProductLines_Panel) RANGES;
BENCHMARK(BM_ProductLines_Raw) RANGES;
BENCHMARK(BM_Stock_Panel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Stock_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Profit_Panel) RANGES;
BENCHMARK(BM_Profit_Raw) RANGES;
BENCHMARK(BM_CustomReport_Panel) RANGES;
BENCHMARK(BM_CustomReport_Raw) RANGES;

// The argument 0 selects the whole ledger, as ledgerFilters reads it, and 30 the last thirty days.
#define LEDGER ->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_Kardex_Panel) LEDGER;
BENCHMARK(BM_Kardex_Raw) LEDGER;
BENCHMARK(BM_Kardex_Open)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kardex_Open_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kardex_AfterMovement_Panel) LEDGER;
BENCHMARK(BM_Kardex_AfterMovement_Raw) LEDGER;
// These need no real time, since the result is awaited before the loop and the rows are built on
// the calling thread.
BENCHMARK(BM_TopSellers_ExportRows)->Arg(30)->Arg(5 * 366)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductLines_ExportRows)->Arg(30)->Arg(5 * 366)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_ExportRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profit_ExportRows)->Arg(30)->Arg(5 * 366)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kardex_ExportRows) LEDGER;

}  // namespace
