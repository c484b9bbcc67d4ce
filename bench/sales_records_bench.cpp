// The sales header's next number over the whole history: MAX(id) of the
// invoices, run again after every change of the table, on the 1-year
// (TOLVANO_BENCH_YEARS=1, the default) or the 5-year shop.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/worker/database_worker.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "support/bench_shop.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "sales_records_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Opened (and its indexes checked) before any timing starts.
AppDatabase& shop() {
    static AppDatabase db(AppDatabaseConnection::atPath(registerShopFile(application)));
    static const bool opened = (db.connection(), true);
    Q_UNUSED(opened);
    return db;
}

double invoiceCount(AppDatabase& db) {
    return double(
        std::get<qint64>(db.connection().queryValue(QStringLiteral("SELECT COUNT(*) FROM invoices")).storage()));
}

// The statement alone.
void BM_NextInvoiceNumber_Query(benchmark::State& state) {
    AppDatabase& db = shop();
    for (auto _ : state) benchmark::DoNotOptimize(InvoiceRepository::nextInvoiceNumber(db.connection()));
    state.counters["invoices"] = invoiceCount(db);
}

// What one change of `invoices` costs the watched number: the re-run and
// the publication.
void BM_NextInvoiceNumber_WatchedRerun(benchmark::State& state) {
    AppDatabase& db = shop();
    DatabaseWorker worker(db.filePath(), db.connection().sharedBus());
    InvoiceRepository repository(db, worker);
    auto watched = repository.watchNextInvoiceNumber();
    for (auto _ : state) {
        watched->refresh();
        benchmark::DoNotOptimize(watched->value());
    }
    state.counters["invoices"] = invoiceCount(db);
}

BENCHMARK(BM_NextInvoiceNumber_Query)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextInvoiceNumber_WatchedRerun)->Unit(benchmark::kMicrosecond);

}  // namespace
