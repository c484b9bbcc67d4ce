// The first open of a version-46 file that holds a year of a busy shop: the
// upgrade steps, the checks of the open and the lookup indexes over the
// whole history.

#include "infrastructure/database/app_database.h"
#include "support/old_version_schema.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>

namespace {

// These sizes multiply out to 365 * 800 = 292,000 invoices and 292,000 * 3 = 876,000 invoice
// lines. The amounts in the SQL are fixed for three lines of 1000 each, so changing
// kLinesPerInvoice also means changing the invoice's subtotal, tax and total.
constexpr int kDays = 365;
constexpr int kInvoicesPerDay = 800;
constexpr int kLinesPerInvoice = 3;
constexpr int kProducts = 300;

QString folder() { return QDir::tempPath() + QStringLiteral("/tolvano_upgrade_bench"); }

// Written once per run; each iteration upgrades a copy.
QString templateFile() {
    // A static initialiser, so later calls get the path without building the file again. The
    // connection is local to the lambda and is gone before a caller can copy the file.
    static const QString path = [] {
        QDir().mkpath(folder());
        const QString file = folder() + QStringLiteral("/v46.sqlite");
        // The empty suffix is the database itself. The side files go too, since SQLite could apply
        // a leftover -wal from an earlier run to the new file.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        SqliteConnection db(file);
        OldVersionSchema::create(db, 46);
        // One transaction for the whole fill, so the rows are not committed statement by
        // statement. Customers, methods, products and closures come before the rows that name
        // their ids.
        db.transaction([&] {
            db.execute(
                QStringLiteral("INSERT INTO general_settings_table (id, is_first_setup_completed) VALUES (1, 1)"));
            db.execute(
                QStringLiteral("INSERT INTO customers (id, name, customer_type, created_at) VALUES (1, 'Cliente "
                               "General', 'general', 1704088800)"));
            db.execute(QStringLiteral("INSERT INTO payment_methods (id, name) VALUES (1, 'Efectivo'), (2, 'Tarjeta')"));
            db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO products (id, name, price, cost, stock) SELECT i, 'Producto ' || i, "
                                      "500 + i, 300 + i, 100 FROM n")
                           .arg(kProducts));
            db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO fiscal_closures (id, start_date_time, status) "
                                      "SELECT i, 1704088800 + i * 86400, 'closed' FROM n")
                           .arg(kDays));
            // Counts i from 0, so integer division groups the invoices by day: i = 800 becomes
            // invoice 801 in closure 2, one day after the first. The last of a day is 799 * 45 =
            // 35,955 seconds after its first, so no day runs into the next.
            db.execute(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                    "INSERT INTO invoices (id, customer_id, fiscal_close_id, user_id, date, subtotal, tax, total) "
                    "SELECT i + 1, 1, i / %2 + 1, 1, 1704110400 + (i / %2) * 86400 + (i % %2) * 45, 3000, 390, 3390 "
                    "FROM n")
                    .arg(kDays * kInvoicesPerDay)
                    .arg(kInvoicesPerDay));
            // Row i = 3 is the first line of invoice 2 and sells product 4; products start over
            // after 300.
            db.execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                               "INSERT INTO invoice_items (invoice_id, product_id, quantity, price, total) "
                               "SELECT i / %2 + 1, i % %3 + 1, 1, 1000, 1000 FROM n")
                    .arg(kDays * kInvoicesPerDay * kLinesPerInvoice)
                    .arg(kLinesPerInvoice)
                    .arg(kProducts));
            db.execute(
                QStringLiteral("INSERT INTO payments (invoice_id, method_id, amount, date) "
                               "SELECT id, id % 2 + 1, total, date FROM invoices"));
        });
        return file;
    }();
    return path;
}

void firstOpenOfAVersion46Year(benchmark::State& state) {
    const QString source = templateFile();
    const QString file = folder() + QStringLiteral("/upgraded.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so without this the next iteration would open the file
        // already upgraded.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        QFile::copy(source, file);
        state.ResumeTiming();

        // Destroyed at the end of the loop body, before the clock is paused again, so closing the
        // database is timed as well.
        AppDatabase database(AppDatabaseConnection::atPath(file));
        benchmark::DoNotOptimize(&database.connection());
    }
    state.counters["invoices"] = kDays * kInvoicesPerDay;
}
// Wall time, so that waiting for the disk counts.
BENCHMARK(firstOpenOfAVersion46Year)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
