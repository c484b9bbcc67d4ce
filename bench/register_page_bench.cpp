// The register page ("Caja") over the register shop (an open day of 5,000
// sales and 300 cash movements on one or five years of history,
// TOLVANO_BENCH_YEARS): from an empty provider container to the first
// painted page, and on to the page settled (every read it starts published
// and painted). `changes` counts the publications the page followed before
// it settled.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "support/bench_shop.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "register_page_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the offscreen platform's devices go before it at exit.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

AppDatabase& shop() {
    static AppDatabase db(AppDatabaseConnection::atPath(registerShopFile(application)));
    return db;
}

void signIn(AppContext& context) {
    // A support session: every permission, as the administrator.
    context.read(authProvider).startSupportSession(std::chrono::hours(1));
}

bool settled(AppContext& context) {
    return !context.read(fiscalClosureProvider).state().isLoading &&
           !context.read(currentClosureProvider).state().isLoading() &&
           !context.read(todayInvoicesStreamProvider).state().isLoading() &&
           !context.read(cashMovementProvider).state().isLoading();
}

void BM_RegisterPage_FirstPaint(benchmark::State& state) {
    AppDatabase& db = shop();
    for (auto _ : state) {
        AppContext context;
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        signIn(context);
        FiscalClosureScreen screen(registerScreenDeps(context));
        screen.resize(1366, 700);
        screen.show();
        QPixmap painted = screen.grab();
        benchmark::DoNotOptimize(painted);
        // Lets the page's reads end before the container goes.
        state.PauseTiming();
        for (int i = 0; i < 5000 && !settled(context); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.ResumeTiming();
    }
}

void BM_RegisterPage_Settled(benchmark::State& state) {
    AppDatabase& db = shop();
    int changes = 0;
    for (auto _ : state) {
        AppContext context;
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        signIn(context);
        changes = 0;
        FiscalClosureScreen screen(registerScreenDeps(context));
        for (NotifierBase* source : std::initializer_list<NotifierBase*>{
                 &context.read(fiscalClosureProvider), &context.read(currentClosureProvider),
                 &context.read(todayInvoicesStreamProvider), &context.read(cashMovementProvider)})
            QObject::connect(source, &NotifierBase::changed, [&changes] { ++changes; });
        screen.resize(1366, 700);
        screen.show();
        for (int i = 0; i < 5000 && !settled(context); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        QPixmap painted = screen.grab();
        benchmark::DoNotOptimize(painted);
    }
    state.counters["changes"] = changes;
}

}  // namespace

BENCHMARK(BM_RegisterPage_FirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RegisterPage_Settled)->Unit(benchmark::kMillisecond)->MinTime(2.0);
