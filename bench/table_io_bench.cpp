// Reading and writing 100,000 rows through the table layer, each beside the
// same work done with raw sqlite3 calls, on a file database.

#include "infrastructure/database/tables/billing/invoices_table.h"
#include "infrastructure/database/tables/inventory/products_table.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

struct Database {
    QTemporaryDir folder;
    std::unique_ptr<SqliteConnection> db;
    Database()
    {
        db = std::make_unique<SqliteConnection>(folder.filePath("bench.sqlite"));
        db->execute(ProductsTable::schema().createTableSql());
        db->execute(InvoicesTable::schema().createTableSql());
    }
    void clear()
    {
        db->execute("DELETE FROM products");
        db->execute("DELETE FROM invoices");
    }
};

Database& database()
{
    static Database instance;
    return instance;
}

ProductsCompanion productValues(int i)
{
    ProductsCompanion values = ProductsCompanion::insert(QStringLiteral("Producto %1").arg(i), 100.0 + i);
    values.barcode = QStringLiteral("7441%1").arg(i);
    values.categoryId = i % 10;
    values.stock = i % 50;
    values.isFavorite = i % 7 == 0;
    return values;
}

InvoicesCompanion invoiceValues(int i, const QDateTime& date)
{
    InvoicesCompanion values = InvoicesCompanion::insert(1, 1, 1, date, 1000.0 + i, 1000.0 + i);
    values.tax = 0.0;
    values.isSynced = i % 2 == 0;
    return values;
}

void fillProducts()
{
    Database& d = database();
    d.clear();
    ProductsTable products(d.db.get());
    d.db->transaction([&] {
        for (int i = 0; i < kRows; ++i)
            products.insert(productValues(i));
    });
}

void fillInvoices()
{
    Database& d = database();
    d.clear();
    InvoicesTable invoices(d.db.get());
    const QDateTime date = QDateTime::currentDateTime();
    d.db->transaction([&] {
        for (int i = 0; i < kRows; ++i)
            invoices.insert(invoiceValues(i, date));
    });
}

QString rawText(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}
template <class T>
std::optional<T> rawOptional(sqlite3_stmt* s, int c, T (*get)(sqlite3_stmt*, int))
{
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return std::nullopt;
    return get(s, c);
}
qint64 rawInt(sqlite3_stmt* s, int c) { return sqlite3_column_int64(s, c); }
double rawReal(sqlite3_stmt* s, int c) { return sqlite3_column_double(s, c); }

void rawBindText(sqlite3_stmt* s, int i, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BM_ReadProducts_Table(benchmark::State& state)
{
    fillProducts();
    ProductsTable products(database().db.get());
    for (auto _ : state) {
        std::vector<Product> rows = products.select();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadProducts_Raw(benchmark::State& state)
{
    fillProducts();
    sqlite3* db = database().db->handle();
    for (auto _ : state) {
        std::vector<Product> rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM products", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Product p;
            p.id = rawInt(s, 0);
            p.name = rawText(s, 1);
            p.description = sqlite3_column_type(s, 2) == SQLITE_NULL ? std::nullopt : std::optional(rawText(s, 2));
            p.categoryId = rawOptional(s, 3, rawInt);
            p.barcode = sqlite3_column_type(s, 4) == SQLITE_NULL ? std::nullopt : std::optional(rawText(s, 4));
            p.price = rawReal(s, 5);
            p.cost = rawOptional(s, 6, rawReal);
            p.stock = rawInt(s, 7);
            p.lowStockThreshold = rawOptional(s, 8, rawInt);
            p.tax = rawOptional(s, 9, rawReal);
            p.isActive = rawInt(s, 10) != 0;
            p.isFavorite = rawInt(s, 11) != 0;
            rows.push_back(std::move(p));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadInvoices_Table(benchmark::State& state)
{
    fillInvoices();
    InvoicesTable invoices(database().db.get());
    for (auto _ : state) {
        std::vector<Invoice> rows = invoices.select();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadInvoices_Raw(benchmark::State& state)
{
    fillInvoices();
    sqlite3* db = database().db->handle();
    for (auto _ : state) {
        std::vector<Invoice> rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM invoices", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Invoice v;
            v.id = rawInt(s, 0);
            v.customerId = rawInt(s, 1);
            v.fiscalCloseId = rawInt(s, 2);
            v.userId = rawInt(s, 3);
            v.date = QDateTime::fromSecsSinceEpoch(rawInt(s, 4));
            v.subtotal = rawReal(s, 5);
            v.tax = rawOptional(s, 6, rawReal);
            v.total = rawReal(s, 7);
            v.isSynced = rawInt(s, 8) != 0;
            v.workShiftId = rawOptional(s, 9, rawInt);
            v.isCredit = rawInt(s, 10) != 0;
            v.balance = rawReal(s, 11);
            v.status = rawText(s, 12);
            rows.push_back(std::move(v));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WriteProducts_Table(benchmark::State& state)
{
    Database& d = database();
    ProductsTable products(d.db.get());
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        d.db->transaction([&] {
            for (int i = 0; i < kRows; ++i)
                products.insert(productValues(i));
        });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WriteProducts_Raw(benchmark::State& state)
{
    Database& d = database();
    sqlite3* db = d.db->handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO \"products\" (\"name\", \"category_id\", \"barcode\", \"price\", \"stock\", "
                           "\"is_favorite\") VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &s, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // The same values the change set carries, built the same way.
            const ProductsCompanion values = productValues(i);
            rawBindText(s, 1, values.name.value());
            sqlite3_bind_int64(s, 2, values.categoryId.value());
            rawBindText(s, 3, values.barcode.value());
            sqlite3_bind_double(s, 4, values.price.value());
            sqlite3_bind_int64(s, 5, values.stock.value());
            sqlite3_bind_int64(s, 6, values.isFavorite.value() ? 1 : 0);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WriteInvoices_Table(benchmark::State& state)
{
    Database& d = database();
    InvoicesTable invoices(d.db.get());
    const QDateTime date = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        d.db->transaction([&] {
            for (int i = 0; i < kRows; ++i)
                invoices.insert(invoiceValues(i, date));
        });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WriteInvoices_Raw(benchmark::State& state)
{
    Database& d = database();
    sqlite3* db = d.db->handle();
    const QDateTime date = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO \"invoices\" (\"customer_id\", \"fiscal_close_id\", \"user_id\", \"date\", "
                           "\"subtotal\", \"tax\", \"total\", \"is_synced\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &s, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const InvoicesCompanion values = invoiceValues(i, date);
            sqlite3_bind_int64(s, 1, values.customerId.value());
            sqlite3_bind_int64(s, 2, values.fiscalCloseId.value());
            sqlite3_bind_int64(s, 3, values.userId.value());
            sqlite3_bind_int64(s, 4, values.date.value().toSecsSinceEpoch());
            sqlite3_bind_double(s, 5, values.subtotal.value());
            sqlite3_bind_double(s, 6, values.tax.value());
            sqlite3_bind_double(s, 7, values.total.value());
            sqlite3_bind_int64(s, 8, values.isSynced.value() ? 1 : 0);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_ReadProducts_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProducts_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInvoices_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInvoices_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProducts_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProducts_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInvoices_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInvoices_Raw)->Unit(benchmark::kMillisecond);
