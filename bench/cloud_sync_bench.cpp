// The catch-up of pending sales and the retry of queued cash movements over
// the in-memory document store, so that only our own work is measured: a
// catch-up of 1,000 and 5,000 pending invoices spread over 50 closures of a
// generated shop with one year (TOLVANO_BENCH_YEARS=1, the default) or five
// years of history, and a retry of 500 and 2,000 queued movements. Per item
// times should stay flat between the two sizes.

#include "core/manual_timers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"
#include "infrastructure/services/cloud/sync_manager.h"
#include "support/bench_shop.h"
#include "support/cloud/memory_cloud_store.h"
#include "support/shop_data_generator.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {

// argc and argv are static because QCoreApplication keeps references to them for its whole life.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "cloud_sync_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const QString& shopFile() { return registerShopFile(application); }

// A working copy of the shop, every sale marked sent, cloud sync on.
struct Shop {
    // Declared before the database so that it is destroyed after it: the file is closed before its
    // directory is deleted.
    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    Shop() {
        const QString copy = folder.filePath(QStringLiteral("shop.sqlite"));
        {
            // The inner scope closes the source before the file is copied.
            AppDatabase source(AppDatabaseConnection::atPath(shopFile()));
            // Moves everything in the write-ahead log into the main file. Only that file is
            // copied, so rows still sitting in the log would be missing from the copy.
            source.connection().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        QFile::copy(shopFile(), copy);
        db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(copy));
        // Starts from nothing pending, so the catch-up finds only the sales that the benchmark
        // marks itself.
        db->invoiceDao().markAllPendingAsSynced();
        GeneralSettingsModel settings = db->generalSettingsDao().getSettings();
        settings.cloudSyncEnabled = true;
        settings.cloudBusinessId = QStringLiteral("panaderia-x7k2mq");
        db->generalSettingsDao().updateSettings(settings);
    }
    // `count` active sales spread evenly over the 50 newest closed closures.
    QString pendingIds(int count) {
        // Numbers the active invoices inside each closure and keeps the first count / 50 of them:
        // 1,000 takes 20 per closure and 5,000 takes 100. The division drops any remainder, and a
        // closure with fewer active invoices contributes just those it has.
        const QString sql = QStringLiteral(
                                "SELECT group_concat(id) FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY "
                                "fiscal_close_id ORDER BY id) AS n FROM invoices WHERE status = 'active' AND "
                                "fiscal_close_id IN (SELECT id FROM fiscal_closures WHERE status = 'closed' ORDER BY "
                                "id DESC LIMIT 50)) WHERE n <= %1")
                                .arg(count / 50);
        // The ids come back as one comma-separated text, ready for an IN list. At least one
        // invoice must match, because group_concat over no rows gives NULL instead of text.
        return std::get<QString>(db->connection().queryValue(sql).storage());
    }
};

// A cloud app over a fresh in-memory store with a signed-in user.
struct Cloud {
    // Must stay the first member: the initializers of the timers and the store below use it.
    ManualClock clock;
    ManualTimers timers{&clock};
    std::shared_ptr<test_support::MemoryCloudStore> store = std::make_shared<test_support::MemoryCloudStore>(clock);
    Cloud() {
        CloudApp::Parts parts;
        parts.store = store;
        parts.timers = &timers;
        parts.clock = &clock;
        auto app = std::make_shared<CloudApp>(parts);
        // The session expires a year ahead on the manual clock, which starts with this object, so
        // it remains valid during a run.
        app->setSession(CloudSession{QStringLiteral("uid-bench"), QStringLiteral("r"), QStringLiteral("t"),
                                     clock.now().addYears(1)});
        CloudApp::install(app);
    }
    // The app is installed globally while its timers and clock live in this object, so it has to
    // be removed before they are destroyed.
    ~Cloud() { CloudApp::uninstall(); }
};

// Takes the task by value to keep the coroutine owned while events are pumped. The loop has no
// time limit: if done never turns true, the benchmark hangs.
template <class Task>
void finish(Task task, const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(task);
}

// Each round sends the same invoices again from a fresh store, with the marking and the set-up
// kept outside the timed part.
void BM_CatchUp(benchmark::State& state) {
    application();
    Shop shop;
    const QString ids = shop.pendingIds(int(state.range(0)));
    QTemporaryDir folder;
    auto preferences = PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round left these invoices marked as sent, so they are made pending again.
        shop.db->connection().execute(QStringLiteral("UPDATE invoices SET is_synced = 0 WHERE id IN (") + ids + u')');
        auto cloud = std::make_unique<Cloud>();
        CloudDocsSyncService::Setup setup;
        setup.timers = &cloud->timers;
        setup.clock = &cloud->clock;
        setup.preferences = [&] { return Result<PreferenceStore*>::success(preferences.get()); };
        setup.log = [](const QString&, const std::optional<QString>&) {};
        CloudDocsSyncService service(setup);
        SyncManager::Setup managerSetup;
        managerSetup.preferences = setup.preferences;
        managerSetup.log = setup.log;
        SyncManager manager(*shop.db, service, managerSetup);
        state.ResumeTiming();
        // Completion is read from the manager's own running flag, so only the catch-up and the
        // event pumping are timed.
        finish(manager.processPendingSales(), [&] { return !manager.isRunning(); });
        state.PauseTiming();
        // A round that leaves sales unsent would look faster than it is, so it is reported as an
        // error.
        if (!shop.db->invoiceDao().getPendingInvoices().empty()) state.SkipWithError("sales left pending");
        cloud.reset();
        state.ResumeTiming();
    }
    // Gives a rate per sale, which lets the two sizes be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Varies the movements by id: closures cycle through 1 to 7, and each id divisible by 3 is an
// "add". Id 3 goes to closure 4 as an "add", id 7 to closure 1 as a "withdraw".
CloudDocsSyncService::Json movement(int id) {
    return {{"businessId", "panaderia-x7k2mq"},
            {"closureId", 1 + id % 7},
            {"movementId", id},
            {"type", id % 3 ? "withdraw" : "add"},
            {"amount", 1500.0},
            {"method", "Efectivo"},
            {"description", "Compra de harina"},
            {"user", "cajera"},
            {"at", "2026-10-05T10:00:00.000"},
            {"personalExpense", false}};
}

void BM_RetryCashMovements(benchmark::State& state) {
    application();
    QTemporaryDir folder;
    auto preferences = PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
    CloudDocsSyncService::Json queued = CloudDocsSyncService::Json::object();
    // The queue is a JSON object keyed by the movement id as text, so ids have to be distinct or a
    // later movement would replace an earlier one.
    for (int id = 1; id <= state.range(0); ++id) queued[std::to_string(id)] = movement(id);
    const QString text = QString::fromStdString(queued.dump());
    for (auto _ : state) {
        // The queue is written again before each round, since a complete retry leaves it empty.
        state.PauseTiming();
        (void)preferences->setString(CloudDocsSyncService::kPendingCashMovements, text);
        auto cloud = std::make_unique<Cloud>();
        CloudDocsSyncService::Setup setup;
        setup.timers = &cloud->timers;
        setup.clock = &cloud->clock;
        setup.preferences = [&] { return Result<PreferenceStore*>::success(preferences.get()); };
        setup.log = [](const QString&, const std::optional<QString>&) {};
        CloudDocsSyncService service(setup);
        state.ResumeTiming();
        bool done = false;
        // Wraps the retry to raise a flag once it has finished. The lambda is a named local
        // because the coroutine uses its captures until then.
        auto run = [&]() -> QCoro::Task<void> {
            co_await service.retryPendingCashMovements();
            done = true;
        };
        finish(run(), [&] { return done; });
        state.PauseTiming();
        // The check compares the stored text itself: an emptied queue must read as an empty JSON
        // object, not as a missing entry.
        if (preferences->getString(CloudDocsSyncService::kPendingCashMovements) != QStringLiteral("{}"))
            state.SkipWithError("movements left queued");
        cloud.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Both sizes are multiples of 50, so pendingIds loses nothing to rounding.
BENCHMARK(BM_CatchUp)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetryCashMovements)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
