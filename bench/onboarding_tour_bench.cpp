// The onboarding tour's progress counts over the history shop (1 year by
// default, TOLVANO_BENCH_YEARS=5 for five): one emission is the statement run
// again after a change to one of its tables and published to the tour.

#include "infrastructure/database/app_database.h"
#include "infrastructure/domain/repositories/onboarding/tour_progress_repository.h"
#include "presentation/providers/onboarding/tour_progress_notifier.h"
#include "support/bench_shop.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "onboarding_tour_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

AppDatabase& shop() {
    application();
    static AppDatabase db(AppDatabaseConnection::atPath(historyShopFile()));
    return db;
}

void BM_TourProgress_Emission(benchmark::State& state) {
    AppDatabase& db = shop();
    TourProgressRepository repository(db);
    TourProgressNotifier progress(repository);
    int emissions = 0;
    QObject::connect(&progress, &NotifierBase::changed, [&] { ++emissions; });
    for (auto _ : state) db.connection().notifyChanged(QStringLiteral("invoices"));
    if (emissions != int(state.iterations())) state.SkipWithError("an emission was lost");
    const TourProgress* counts = progress.state().value();
    state.counters["invoices"] = counts ? double(counts->invoices) : 0;
    state.counters["products"] = counts ? double(counts->products) : 0;
}
BENCHMARK(BM_TourProgress_Emission)->Unit(benchmark::kMillisecond);

}  // namespace
