// The sales data access against the very same SQL run raw on the same
// connection, so that each pair of figures reads as a ratio.
//
// The shop is generated once and kept in the temporary folder; its size comes
// from TOLVANO_BENCH_YEARS (default 1) and TOLVANO_BENCH_SALES_PER_DAY
// (default 300). The five-year figures need TOLVANO_BENCH_YEARS=5.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/report_sql.h"
#include "infrastructure/database/daos/reports_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "support/bench_shop.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <ctime>

namespace {

struct Shop {
    std::unique_ptr<AppDatabase> db;
    // Read once with the database and used as the end of the report ranges and as the date of the
    // stored sales, so that figures do not depend on the day of the run.
    QDateTime lastSale;
    qint64 openClosureId = 0;
    std::size_t openClosureSales = 0;
};

Shop& shop() {
    static Shop shop = [] {
        Shop s;
        s.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(historyShopFile()));
        SqliteConnection& c = s.db->connection();
        s.lastSale = QDateTime::fromSecsSinceEpoch(
            std::get<qint64>(c.queryValue(QStringLiteral("SELECT MAX(date) FROM invoices")).storage()));
        // The shop must have an open closure: std::get throws if the value is not a qint64.
        s.openClosureId = std::get<qint64>(
            c.queryValue(QStringLiteral("SELECT id FROM fiscal_closures WHERE status = 'open'")).storage());
        // Counted independently of the code being measured. The open closure benchmarks compare
        // their row counts with it, which works because the scratch sales go to another closure.
        s.openClosureSales = std::size_t(std::get<qint64>(
            c.queryValue(QStringLiteral("SELECT COUNT(*) FROM invoices WHERE fiscal_close_id = ?"), {s.openClosureId})
                .storage()));
        return s;
    }();
    return shop;
}

// Steps back from the last sale by whole days: with 30, a shop ending on 31 March gives a range
// from 1 March, at the same time of day.
QDateTime rangeStart(int days) { return shop().lastSale.addDays(-days); }

// ---- report queries --------------------------------------------------------

void BM_TopSelling_Dao(benchmark::State& state) {
    // The DAO and the start date are made before the loop, so only the call, with its query and
    // the building of its result, is timed.
    ReportsDao dao(*shop().db);
    const QDateTime from = rangeStart(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dao.getTopSellingProducts(from, shop().lastSale));
}
void BM_TopSelling_Raw(benchmark::State& state) {
    RawQuery query(shop().db->connection().handle(), ReportSql::topSellingProducts());
    const qint64 from = rangeStart(int(state.range(0))).toSecsSinceEpoch();
    // The start is bound first and the end second, as seconds since the epoch. The other raw
    // reports over a range follow the same order.
    for (auto _ : state) benchmark::DoNotOptimize(query.rows({from, shop().lastSale.toSecsSinceEpoch()}));
}

void BM_Profit_Dao(benchmark::State& state) {
    ReportsDao dao(*shop().db);
    const QDateTime from = rangeStart(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dao.getProfitReport(from, shop().lastSale));
}
void BM_Profit_Raw(benchmark::State& state) {
    RawQuery query(shop().db->connection().handle(), ReportSql::profit());
    const qint64 from = rangeStart(int(state.range(0))).toSecsSinceEpoch();
    for (auto _ : state) benchmark::DoNotOptimize(query.rows({from, shop().lastSale.toSecsSinceEpoch()}));
}

// The raw benchmark passes the same ids as a JSON text. A change to one list must be made in the
// other too, or the pair no longer measures the same rows.
const std::vector<qint64> kChosenProducts = {1, 2, 3, 50, 400};

void BM_SalesDetail_Dao(benchmark::State& state) {
    ReportsDao dao(*shop().db);
    const QDateTime from = rangeStart(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dao.getProductSalesDetail(kChosenProducts, from, shop().lastSale));
}
void BM_SalesDetail_Raw(benchmark::State& state) {
    RawQuery query(shop().db->connection().handle(), ReportSql::productSalesDetail());
    const qint64 from = rangeStart(int(state.range(0))).toSecsSinceEpoch();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            query.rows({QStringLiteral("[1,2,3,50,400]"), from, shop().lastSale.toSecsSinceEpoch()}));
}

void BM_Stock_Dao(benchmark::State& state) {
    ReportsDao dao(*shop().db);
    for (auto _ : state) benchmark::DoNotOptimize(dao.getCurrentStockReport({}, false, 20));
}
void BM_Stock_Raw(benchmark::State& state) {
    RawQuery query(shop().db->connection().handle(), ReportSql::currentStock(false, false));
    for (auto _ : state) benchmark::DoNotOptimize(query.rows({}));
}

void BM_CustomStats_Dao(benchmark::State& state) {
    ReportsDao dao(*shop().db);
    const QDateTime from = rangeStart(int(state.range(0)));
    // This single call is set against the four statements of the raw version below, so the pair
    // compares a whole set of statistics, not one query.
    for (auto _ : state) benchmark::DoNotOptimize(dao.getCustomReportStats(from, shop().lastSale));
}
void BM_CustomStats_Raw(benchmark::State& state) {
    sqlite3* handle = shop().db->connection().handle();
    RawQuery sales(handle, ReportSql::salesTotals()), methods(handle, ReportSql::paymentMethodTotals()),
        differences(handle, ReportSql::closingDifferences()), withdrawals(handle, ReportSql::withdrawals());
    // One pair of bounds serves all four statements, since each takes a start and an end.
    const RawParams range = {rangeStart(int(state.range(0))).toSecsSinceEpoch(), shop().lastSale.toSecsSinceEpoch()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(sales.rows(range));
        benchmark::DoNotOptimize(methods.rows(range));
        benchmark::DoNotOptimize(differences.rows(range));
        benchmark::DoNotOptimize(withdrawals.rows(range));
    }
}

// 30 days, and the whole history (five years in the full-size shop).
#define RANGES ->Arg(30)->Arg(5 * 366)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_TopSelling_Dao) RANGES;
BENCHMARK(BM_TopSelling_Raw) RANGES;
BENCHMARK(BM_Profit_Dao) RANGES;
BENCHMARK(BM_Profit_Raw) RANGES;
BENCHMARK(BM_SalesDetail_Dao) RANGES;
BENCHMARK(BM_SalesDetail_Raw) RANGES;
BENCHMARK(BM_CustomStats_Dao) RANGES;
BENCHMARK(BM_CustomStats_Raw) RANGES;
// The stock report takes no dates and its benchmarks never read state.range(0), so they are
// registered without arguments.
BENCHMARK(BM_Stock_Dao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_Raw)->Unit(benchmark::kMillisecond);

// ---- the open closure's sales ----------------------------------------------

// The watch and the raw statement are made once, so that a call's count
// (bench/instructions.sh) is the one read of each. Both must read the open
// closure's every sale.
void BM_OpenClosureInvoices_Dao(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count. The
    // static keeps one watch for all those calls, so its creation and first read happen once.
    static const auto watch = shop().db->invoiceDao().watchInvoicesByClosure(shop().openClosureId);
    std::size_t rows = 0;
    for (auto _ : state) {
        // Forces a read for each iteration; without it the loop would only look at the value
        // already held.
        watch->refresh();
        rows = watch->value() ? watch->value()->size() : 0;
    }
    // The test for zero is needed as well: in a shop whose open closure has no sales, an empty
    // list would equal the expected count and the benchmark would time an empty read.
    if (rows == 0 || rows != shop().openClosureSales) state.SkipWithError("the list lost the open closure's sales");
    state.counters["rows"] = double(rows);
}
void BM_OpenClosureInvoices_Raw(benchmark::State& state) {
    // Both joins are outer, so an invoice without a customer or user row still counts. Inner joins
    // would drop it and the comparison with openClosureSales would fail.
    static RawQuery query(
        shop().db->connection().handle(),
        QStringLiteral("SELECT i.*, u.username, c.name FROM invoices i "
                       "LEFT OUTER JOIN users u ON u.id = i.user_id "
                       "LEFT OUTER JOIN customers c ON c.id = i.customer_id WHERE i.fiscal_close_id = ?"));
    std::size_t rows = 0;
    for (auto _ : state) rows = query.rows({shop().openClosureId}).size();
    if (rows == 0 || rows != shop().openClosureSales) state.SkipWithError("the raw read lost the open closure's sales");
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OpenClosureInvoices_Dao)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenClosureInvoices_Raw)->Unit(benchmark::kMicrosecond);

// ---- storing one sale ------------------------------------------------------

// The stored sales go to a closure of their own and are removed afterwards,
// so that the shop stays as generated from one run to the next.
qint64 scratchClosure() {
    // Created on the first call and reused for the rest of the process, so all stored sales share
    // one id by which they can be removed. Its status is 'closed', so it does not match the lookup
    // of the open closure in shop().
    static const qint64 id = [] {
        auto values = FiscalClosuresCompanion::insert(shop().lastSale, QStringLiteral("closed"));
        return shop().db->fiscalClosures().insert(values);
    }();
    return id;
}

void removeScratchSales() {
    SqliteConnection& c = shop().db->connection();
    // The order matters: the movements are found through the invoices, so deleting the invoices
    // first would leave the subquery empty and the movements behind. The transaction makes both
    // deletions take effect together.
    c.transaction([&] {
        c.execute(QStringLiteral("DELETE FROM stock_movements WHERE reference_invoice_id IN "
                                 "(SELECT id FROM invoices WHERE fiscal_close_id = ?)"),
                  {scratchClosure()}, {QStringLiteral("stock_movements")});
        c.execute(QStringLiteral("DELETE FROM invoices WHERE fiscal_close_id = ?"), {scratchClosure()},
                  {QStringLiteral("invoices"), QStringLiteral("invoice_items"), QStringLiteral("payments")});
    });
}

void BM_StoreSale_Dao(benchmark::State& state) {
    AppDatabase& db = *shop().db;
    InvoiceDao invoices(db);
    InvoiceItemDao items(db);
    PaymentDao payments(db);
    StockMovementsDao movements(db);
    const QDateTime at = shop().lastSale;
    for (auto _ : state) {
        // One transaction for each sale, so every iteration pays for its own commit, as the raw
        // version does.
        db.connection().transaction([&] {
            InvoiceModel sale;
            sale.customerId = 1;
            sale.date = at;
            // The amounts agree with each other: 2655 + 345 makes the total of 3000, which is also
            // three items at 1000 and the two payments of 2000 and 1000. The raw benchmark repeats
            // them, so change both.
            sale.subtotal = 2655.0;
            sale.tax = 345.0;
            sale.total = 3000.0;
            sale.fiscalCloseId = scratchClosure();
            sale.userId = 1;
            // The invoice goes first because its new id is needed by the items, the payments and
            // the movements.
            const qint64 id = invoices.insertInvoiceModel(sale);
            for (qint64 product = 1; product <= 3; ++product)
                items.insertItemModel({0, id, product, 1, 1000.0, 1000.0});
            payments.insertPayment({0, id, 1, 2000.0, 2000.0, 0.0, at, std::nullopt});
            payments.insertPayment({0, id, 2, 1000.0, std::nullopt, std::nullopt, at, std::nullopt});
            for (qint64 product = 1; product <= 3; ++product) {
                // The stock figures are fixed, one unit from 10 to 9, and not read from the
                // product, so no extra query enters the figure.
                auto movement = StockMovementsCompanion::insert(product, QStringLiteral("sale"), 1, 10, 9);
                movement.referenceInvoiceId = id;
                movement.userId = 1;
                movement.createdAt = at;
                movements.insertMovement(movement);
            }
        });
    }
    // Runs after the loop and is not timed.
    removeScratchSales();
}
void BM_StoreSale_Raw(benchmark::State& state) {
    sqlite3* handle = shop().db->connection().handle();
    // IMMEDIATE takes the write lock at the start rather than at the first INSERT. Both statements
    // are built once and run for each sale.
    RawQuery begin(handle, QStringLiteral("BEGIN IMMEDIATE")), commit(handle, QStringLiteral("COMMIT"));
    RawQuery invoice(
        handle, QStringLiteral("INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, "
                               "subtotal, tax, total, is_synced, work_shift_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    RawQuery item(handle, QStringLiteral("INSERT INTO invoice_items (invoice_id, product_id, quantity, price, total) "
                                         "VALUES (?, ?, ?, ?, ?)"));
    RawQuery payment(handle, QStringLiteral("INSERT INTO payments (invoice_id, method_id, amount, received_amount, "
                                            "change_given, date, note) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    RawQuery movement(
        handle,
        QStringLiteral("INSERT INTO stock_movements (product_id, type, quantity, previous_stock, "
                       "new_stock, reference_invoice_id, user_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const qint64 at = shop().lastSale.toSecsSinceEpoch();
    for (auto _ : state) {
        begin.run({});
        // The values follow the column list above by position: customer, closure, user, date,
        // three amounts, is_synced 0 and no work shift. The returned row id links the rows that
        // follow.
        const qint64 id =
            invoice.insert({qint64(1), scratchClosure(), qint64(1), at, 2655.0, 345.0, 3000.0, qint64(0), nullptr});
        for (qint64 product = 1; product <= 3; ++product) item.insert({id, product, qint64(1), 1000.0, 1000.0});
        payment.insert({id, qint64(1), 2000.0, 2000.0, 0.0, at, nullptr});
        payment.insert({id, qint64(2), 1000.0, 1000.0, 0.0, at, nullptr});
        // One movement for each of the three items, with the same quantities as in the DAO
        // version, so both store one invoice, three items, two payments and three movements.
        for (qint64 product = 1; product <= 3; ++product)
            movement.insert({product, QStringLiteral("sale"), qint64(1), qint64(10), qint64(9), id, qint64(1), at});
        commit.run({});
    }
    removeScratchSales();
}
BENCHMARK(BM_StoreSale_Dao)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSale_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
