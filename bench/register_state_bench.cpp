// The open register's summary over a busy day: 5,000 sales (about 6,500
// payments) and 300 cash movements on the open closure, on a shop with one
// year (TOLVANO_BENCH_YEARS=1, the default) or five years of history behind
// it. The shop is generated once into the temporary folder; the movement
// benchmark works on a copy.

#include "core/password_hasher.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/register/closure_summary_reader.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "support/bench_shop.h"
#include "support/shop_data_generator.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <ctime>

namespace {

QCoreApplication& application() {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it exists, so all
    // three are static like the application itself.
    static int argc = 1;
    static char name[] = "register_state_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Passes the function itself, not its result, which leaves it to registerShopFile whether and when
// the application is created.
const QString& shopFile() { return registerShopFile(application); }

AppDatabase& shop() {
    static AppDatabase db(AppDatabaseConnection::atPath(shopFile()));
    return db;
}

void BM_ClosureSummary_Recompute(benchmark::State& state) {
    AppDatabase& db = shop();
    // Looked up once before the loop, so only the summary is timed. The counters below dereference
    // it, so the shop must have an open closure.
    const auto open = db.fiscalClosureDao().getOpenClosure();
    ClosureSummaryReader reader(db);
    for (auto _ : state) benchmark::DoNotOptimize(reader.read(open));
    // Runs a count with the open closure's id as its single bound value; the SQL passed in must
    // have exactly one placeholder.
    const auto countOf = [&](const char* sql) {
        return double(std::get<qint64>(db.connection().queryValue(QString::fromLatin1(sql), {open->id}).storage()));
    };
    state.counters["invoices"] = countOf("SELECT COUNT(*) FROM invoices WHERE fiscal_close_id = ?");
    // Payments are matched to the closure through their invoice, which carries the
    // fiscal_close_id.
    state.counters["payments"] =
        countOf("SELECT COUNT(*) FROM payments p JOIN invoices i ON i.id = p.invoice_id WHERE i.fiscal_close_id = ?");
    state.counters["movements"] = countOf("SELECT COUNT(*) FROM cash_movements WHERE closure_id = ?");
}

// A withdrawal through the register state: stored, total_cash rewritten,
// the list reloaded and the summary computed once for five watchers.
void BM_CashMovement_EndToEnd(benchmark::State& state) {
    const QString copy = workingCopy(shopFile(), QStringLiteral("register-movements"));
    auto db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(copy));
    // The login below uses this name and password, and the wait after it ends only when the state
    // has a user, so this row must be stored first.
    db->users().insert(UsersCompanion::insert(QStringLiteral("banco"), PasswordHasher::hash(QStringLiteral("x"))));
    qint64 cash = 0;
    for (const auto& method : db->paymentMethods().select())
        if (method.name == QStringLiteral("Efectivo")) cash = method.id;
    {
        // The context borrows *db, so this block ends its life before db.reset() destroys the
        // database.
        AppContext context;
        context.override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(*db); });
        auto& auth = context.read(authProvider);
        auto login = auth.login(QStringLiteral("banco"), QStringLiteral("x"));
        while (!auth.state().user) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 closure = context.read(fiscalClosureProvider).state().openClosure->id;
        auto& current = context.read(currentClosureProvider);
        int recomputes = 0;
        for (int watcher = 0; watcher < 5; ++watcher)
            QObject::connect(&current, &NotifierBase::changed, [&recomputes, watcher] {
                // All five connections run on each publication, but only the first counts. Three
                // publications make fifteen calls and a count of 3, so the figure is publications
                // per movement, not calls.
                if (watcher == 0) ++recomputes;
            });
        auto& movements = context.read(cashMovementProvider);
        for (auto _ : state) {
            movements.addMovement(closure, QStringLiteral("Retiro"), false, cash, -100.0, QStringLiteral("withdraw"));
            QCoreApplication::processEvents();
        }
        state.counters["recomputes_per_movement"] = double(recomputes) / double(state.iterations());
    }
    // The database must be closed before its file is removed; Windows refuses to delete a file
    // that is still open.
    db.reset();
    QFile::remove(copy);
}

}  // namespace

BENCHMARK(BM_ClosureSummary_Recompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashMovement_EndToEnd)->Unit(benchmark::kMillisecond);
