// The sales list of the invoice state over the register shop (an open day
// of 5,000 sales on one or five years of history, TOLVANO_BENCH_YEARS): from
// a new notifier to its published list, with the rows it holds and the
// memory it added; beside it every invoice of the file read raw, which is
// what the list held before it kept to the open register.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/sales/invoice_notifier.h"
#include "presentation/providers/sales/sales_providers.h"
#include "support/bench_shop.h"
#include "support/process_memory.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "invoice_state_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

AppDatabase& shop() {
    static AppDatabase db(AppDatabaseConnection::atPath(registerShopFile(application)));
    return db;
}

void BM_InvoiceState_Load(benchmark::State& state) {
    AppDatabase& db = shop();
    std::size_t held = 0;
    double added = 0;
    for (auto _ : state) {
        const double before = residentMemoryMiB();
        resetPeakMemory();
        AppContext context;
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        InvoiceNotifier& invoices = context.read(invoiceProvider);
        while (invoices.state().isLoading)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        held = invoices.state().invoices.size();
        added = peakMemoryMiB() - before;
    }
    state.counters["held"] = double(held);
    state.counters["peak_added_mib"] = added;
}

void BM_AllInvoices_Raw(benchmark::State& state) {
    RawQuery all(shop().connection().handle(), QStringLiteral("SELECT * FROM invoices ORDER BY id"));
    std::size_t rows = 0;
    for (auto _ : state) rows = all.rows({}).size();
    state.counters["rows"] = double(rows);
}

}  // namespace

BENCHMARK(BM_InvoiceState_Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllInvoices_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();
