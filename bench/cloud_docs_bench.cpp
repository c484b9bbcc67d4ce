// The cost of the cloud layer itself (conversion, checks, time-out race) per
// batch of sales, over the in-memory store; the network is not measured.
#include "core/manual_timers.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "support/cloud/memory_cloud_store.h"

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;
using platform::CloudMap;

namespace {

// Builds one document per sale plus one write for the closure's totals, so 30 sales give 31
// writes.
std::vector<RestWrite> saleBatch(int sales, int round) {
    std::vector<RestWrite> writes;
    for (int i = 0; i < sales; ++i) {
        // Rounds get separate id ranges: with 30 sales, round 0 covers 0 to 29 and round 1 covers
        // 30 to 59.
        const QString id = QString::number(round * sales + i);
        writes.push_back(RestWrite{QStringLiteral("negocios/b1/ventas_por_cierre/cierre_1/historial_ventas/") + id,
                                   CloudMap{{QStringLiteral("idFactura"), id},
                                            {QStringLiteral("total"), 12500.0},
                                            {QStringLiteral("metodo"), "efectivo"},
                                            {QStringLiteral("creado"), RestValue::serverTimestamp}},
                                   false});
    }
    // The totals are increments rather than fixed values, so they add to what the document holds.
    // For 30 sales they are 375,000 and 30.
    writes.push_back(RestWrite{
        QStringLiteral("negocios/b1/ventas_por_cierre/cierre_1"),
        CloudMap{{QStringLiteral("totalVentas"), RestValue::increment(12500.0 * sales)},
                 {QStringLiteral("envioPendiente"), CloudMap{{QStringLiteral("ventas"), RestValue::increment(sales)}}}},
        true});
    return writes;
}

void BM_CommitSaleBatch(benchmark::State& state) {
    // Declared first because the timers, the store and the installed app all point to this clock.
    ManualClock clock;
    ManualTimers timers(&clock);
    auto store = std::make_shared<test_support::MemoryCloudStore>(clock);
    CloudApp::Parts parts;
    parts.store = store;
    parts.timers = &timers;
    parts.clock = &clock;
    CloudApp::install(std::make_shared<CloudApp>(parts));
    // The same documents each round: the store stays the size of one batch.
    for (auto _ : state) {
        // The 30-second limit runs on the manual timers, and nothing in this loop moves their
        // clock.
        auto task = CloudDocs::commit(saleBatch(int(state.range(0)), 0), 30s);
        benchmark::DoNotOptimize(task);
    }
    // Counts sales, so the totals write is spread over them.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The installed app holds pointers to the local clock and timers, so it is removed before they
    // go out of scope.
    CloudApp::uninstall();
}
BENCHMARK(BM_CommitSaleBatch)->Arg(1)->Arg(30);

}  // namespace
