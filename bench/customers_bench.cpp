// The customers page over the generated shop's 5,000 customers: from an
// empty provider container to the first painted grid, and the name filter
// run on every keystroke. The shop is the one the catalogue and sales
// benchmarks keep in the temporary folder (TOLVANO_BENCH_YEARS, default 1);
// its customers do not grow with the years, its sales do.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/screens/customers/customer_grid_view.h"
#include "presentation/screens/customers/customer_screen.h"
#include "support/bench_shop.h"
#include "support/shop_data_generator.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <ctime>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "customers_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

AppDatabase& shop() {
    static std::unique_ptr<AppDatabase> db = [] {
        const QString& file = historyShopFile();
        application();
        return std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(file));
    }();
    return *db;
}

void BM_CustomerScreen_FirstGrid(benchmark::State& state) {
    AppDatabase& db = shop();
    int shown = 0;
    for (auto _ : state) {
        AppContext context;
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        CustomerScreen screen(customersScreenDeps(context));
        screen.resize(1280, 760);
        screen.show();
        QCoreApplication::processEvents();
        QPixmap painted = screen.grab();
        benchmark::DoNotOptimize(painted);
        shown = screen.grid()->customers()->rowCount();
    }
    state.counters["customers"] = shown;
}
BENCHMARK(BM_CustomerScreen_FirstGrid)->Unit(benchmark::kMillisecond);

void BM_CustomerFilter(benchmark::State& state, const char* typed) {
    AppDatabase& db = shop();
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    const std::vector<CustomerModel> all = *context.read(customersProvider).state().value();
    const QString text = QString::fromLatin1(typed);
    std::size_t found = 0;
    for (auto _ : state) {
        auto shown = CustomerScreen::filtered(all, text);
        found = shown.size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["customers"] = double(all.size());
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(BM_CustomerFilter, cliente, "cliente")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CustomerFilter, digits, "499")->Unit(benchmark::kMicrosecond);

}  // namespace
