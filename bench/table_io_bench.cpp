// Reading and writing 100,000 rows through the table layer, each beside the
// same work done with raw sqlite3 calls, on a file database.

#include "infrastructure/database/tables/billing/invoices_table.h"
#include "infrastructure/database/tables/inventory/products_table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QTemporaryDir>

namespace {

// Times bulk reads and inserts of products and invoices, once through the table class and once
// through direct sqlite3 calls, so the gap between a pair is the cost of the table layer. The
// benchmarks share one database and connection, and each empties the tables before filling them.
// Both sides take their rows from valuesOf; a default-built table passed as an unused argument
// selects the overload for the SQL, the binding and the decoding. Raw reads rely on the schema's
// column order, raw inserts on the order of names in rawInsertSql.
constexpr int kRows = 100000;

struct Database {
    // Declared before the connection so that it is destroyed after it: the file is closed before
    // its folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<SqliteConnection> db;
    Database() {
        db = std::make_unique<SqliteConnection>(folder.filePath("bench.sqlite"));
        db->execute(ProductsTable::schema().createTableSql());
        db->execute(InvoicesTable::schema().createTableSql());
    }
    // Rows left by an earlier benchmark would make a read return more than the kRows it reports,
    // for example 200,000 counted as 100,000.
    void clear() {
        db->execute("DELETE FROM products");
        db->execute("DELETE FROM invoices");
    }
};

// Opened on the first call, which in every benchmark falls outside the timed part, so creating the
// tables is not measured.
Database& database() {
    static Database instance;
    return instance;
}

// Read from the clock once, so every invoice carries the same date and no row pays for a clock
// call.
const QDateTime& saleTime() {
    static const QDateTime moment = QDateTime::currentDateTime();
    return moment;
}

// The change set of row i, built the same way for both sides.
ProductsCompanion valuesOf(ProductsTable, int i) {
    // Row 63 gets price 163, barcode 744163, category 3, stock 13 and is a favourite, as 63
    // divides by 7. A column added here must also go into rawInsertSql and rawBind, or the two
    // sides write different rows.
    ProductsCompanion values = ProductsCompanion::insert(QStringLiteral("Producto %1").arg(i), 100.0 + i);
    values.barcode = QStringLiteral("7441%1").arg(i);
    values.categoryId = i % 10;
    values.stock = i % 50;
    values.isFavorite = i % 7 == 0;
    return values;
}

InvoicesCompanion valuesOf(InvoicesTable, int i) {
    InvoicesCompanion values = InvoicesCompanion::insert(1, 1, 1, saleTime(), 1000.0 + i, 1000.0 + i);
    values.tax = 0.0;
    values.isSynced = i % 2 == 0;
    return values;
}

template <class Table>
void writeThroughTable() {
    Table table(database().db.get());
    // One transaction for all rows, like the BEGIN and COMMIT of the raw side; a commit per row
    // would swamp the cost being compared.
    database().db->transaction([&] {
        for (int i = 0; i < kRows; ++i) table.insert(valuesOf(Table(), i));
    });
}

// --- the raw side: what the table layer does, written out by hand ---

QString rawText(sqlite3_stmt* s, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}
// The type is checked first because a NULL column would otherwise read as an empty text.
std::optional<QString> rawOptionalText(sqlite3_stmt* s, int c) {
    return sqlite3_column_type(s, c) == SQLITE_NULL ? std::nullopt : std::optional(rawText(s, c));
}
// Keeps NULL apart from a stored 0, which sqlite3 returns for both when asked for a number.
template <class T>
std::optional<T> rawOptional(sqlite3_stmt* s, int c, T (*get)(sqlite3_stmt*, int)) {
    return sqlite3_column_type(s, c) == SQLITE_NULL ? std::nullopt : std::optional(get(s, c));
}
qint64 rawInt(sqlite3_stmt* s, int c) { return sqlite3_column_int64(s, c); }
double rawReal(sqlite3_stmt* s, int c) { return sqlite3_column_double(s, c); }
void rawBindText(sqlite3_stmt* s, int i, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the statement is
    // stepped.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

Product rawRow(ProductsTable, sqlite3_stmt* s) {
    // Positions count from 0 in the order SELECT * returns the columns. A reordered schema would
    // shift values silently, because SQLite converts types instead of failing.
    return Product{.id = rawInt(s, 0),
                   .name = rawText(s, 1),
                   .description = rawOptionalText(s, 2),
                   .categoryId = rawOptional(s, 3, rawInt),
                   .barcode = rawOptionalText(s, 4),
                   .price = rawReal(s, 5),
                   .cost = rawOptional(s, 6, rawReal),
                   .stock = rawInt(s, 7),
                   .lowStockThreshold = rawOptional(s, 8, rawInt),
                   .tax = rawOptional(s, 9, rawReal),
                   .isActive = rawInt(s, 10) != 0,
                   .isFavorite = rawInt(s, 11) != 0};
}

Invoice rawRow(InvoicesTable, sqlite3_stmt* s) {
    return Invoice{.id = rawInt(s, 0),
                   .customerId = rawInt(s, 1),
                   .fiscalCloseId = rawInt(s, 2),
                   .userId = rawInt(s, 3),
                   .date = QDateTime::fromSecsSinceEpoch(rawInt(s, 4)),
                   .subtotal = rawReal(s, 5),
                   .tax = rawOptional(s, 6, rawReal),
                   .total = rawReal(s, 7),
                   .isSynced = rawInt(s, 8) != 0,
                   .workShiftId = rawOptional(s, 9, rawInt),
                   .isCredit = rawInt(s, 10) != 0,
                   .balance = rawReal(s, 11),
                   .status = rawText(s, 12)};
}

const char* rawInsertSql(ProductsTable) {
    return R"(INSERT INTO "products" ("name", "category_id", "barcode", "price", "stock", "is_favorite") VALUES (?, ?, ?, ?, ?, ?))";
}

void rawBind(sqlite3_stmt* s, const ProductsCompanion& v) {
    // Parameters count from 1, unlike the result columns, and follow the order of names in
    // rawInsertSql.
    rawBindText(s, 1, v.name.value());
    sqlite3_bind_int64(s, 2, v.categoryId.value());
    rawBindText(s, 3, v.barcode.value());
    sqlite3_bind_double(s, 4, v.price.value());
    sqlite3_bind_int64(s, 5, v.stock.value());
    sqlite3_bind_int64(s, 6, v.isFavorite.value() ? 1 : 0);
}

const char* rawInsertSql(InvoicesTable) {
    return R"(INSERT INTO "invoices" ("customer_id", "fiscal_close_id", "user_id", "date", "subtotal", "tax", "total", "is_synced") VALUES (?, ?, ?, ?, ?, ?, ?, ?))";
}

void rawBind(sqlite3_stmt* s, const InvoicesCompanion& v) {
    sqlite3_bind_int64(s, 1, v.customerId.value());
    sqlite3_bind_int64(s, 2, v.fiscalCloseId.value());
    sqlite3_bind_int64(s, 3, v.userId.value());
    // Stored as whole seconds, the unit rawRow reads back; the milliseconds are dropped.
    sqlite3_bind_int64(s, 4, v.date.value().toSecsSinceEpoch());
    sqlite3_bind_double(s, 5, v.subtotal.value());
    sqlite3_bind_double(s, 6, v.tax.value());
    sqlite3_bind_double(s, 7, v.total.value());
    sqlite3_bind_int64(s, 8, v.isSynced.value() ? 1 : 0);
}

// --- the benchmarks ---

template <class Table>
void BM_Read_Table(benchmark::State& state) {
    database().clear();
    writeThroughTable<Table>();
    Table table(database().db.get());
    for (auto _ : state) {
        auto rows = table.select();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Table>
void BM_Read_Raw(benchmark::State& state) {
    database().clear();
    // Filled through the table layer here too, so both read benchmarks see the same stored rows.
    writeThroughTable<Table>();
    const QByteArray sql = ("SELECT * FROM " + Table::schema().name()).toUtf8();
    for (auto _ : state) {
        std::vector<typename Table::Row> rows;
        sqlite3_stmt* s = nullptr;
        // Prepared inside the loop, so every pass pays for parsing the query as well as for
        // stepping through it.
        sqlite3_prepare_v2(database().db->handle(), sql.constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) rows.push_back(rawRow(Table(), s));
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Table>
void BM_Write_Table(benchmark::State& state) {
    for (auto _ : state) {
        // The deletes are kept out of the measured time, and each iteration inserts into empty
        // tables.
        state.PauseTiming();
        database().clear();
        state.ResumeTiming();
        writeThroughTable<Table>();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Table>
void BM_Write_Raw(benchmark::State& state) {
    sqlite3* db = database().db->handle();
    for (auto _ : state) {
        state.PauseTiming();
        database().clear();
        state.ResumeTiming();
        // Takes the write lock at the start instead of at the first insert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, rawInsertSql(Table()), -1, &s, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // Building the values is timed here as it is in writeThroughTable, so it weighs
            // equally on both sides.
            rawBind(s, valuesOf(Table(), i));
            sqlite3_step(s);
            // Needed before the next bind: SQLite refuses to bind to a statement that has been
            // stepped and not reset.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// Each table run is followed by its raw counterpart. The time shown is for all 100,000 rows: 50 ms
// would be 2,000,000 items per second.
BENCHMARK_TEMPLATE(BM_Read_Table, ProductsTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read_Raw, ProductsTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read_Table, InvoicesTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read_Raw, InvoicesTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write_Table, ProductsTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write_Raw, ProductsTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write_Table, InvoicesTable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write_Raw, InvoicesTable)->Unit(benchmark::kMillisecond);
