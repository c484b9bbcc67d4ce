// The closure history over the history shop (one closure a day with its
// per-method lines and its shift; TOLVANO_BENCH_YEARS=1 by default, 5 for
// the 5-year shop): opening the screen's data, a status filter with the lines
// of what it lists, and one closure's detail with its shifts. Each runs
// beside the same reads as raw SQL through SQLite's C API. The screen
// benchmarks build the page itself over the reads, shown and painted.

#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/screens/register/closure_history/fiscal_closure_previous_screen.h"
#include "presentation/screens/register/closure_history/previous_closure_reader.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "support/bench_shop.h"
#include "support/process_memory.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPixmap>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "closure_history_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the offscreen platform's devices go before it at exit.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

AppDatabase& shop() {
    static AppDatabase db = [] {
        const QString& file = historyShopFile();
        application();
        return AppDatabase(AppDatabaseConnection::atPath(file));
    }();
    return db;
}

// The morning after the shop's last day.
ManualClock& morning() {
    static ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    return clock;
}

AppContext& providers() {
    static AppContext context;
    static bool made = false;
    if (!made) {
        made = true;
        context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(shop()); });
        context.override(clockProvider, [](AppContext&) { return AppContext::borrowed<Clock>(morning()); });
    }
    return context;
}

const QString kStatus = QStringLiteral("ok");

// The closing of the closure the detail shows: the newest closed one.
qint64 newestClosed() {
    return std::get<qint64>(
        shop()
            .connection()
            .queryValue(QStringLiteral("SELECT id FROM fiscal_closures WHERE status = 'closed' ORDER BY end_date_time "
                                       "DESC LIMIT 1"))
            .storage());
}

// The shop's last week, whatever its years: the check below fails the run
// when the history's default view lists anything else.
constexpr std::size_t kListedInAWeek = 6;

void BM_HistoryOpen(benchmark::State& state) {
    AppContext& context = providers();
    FiscalClosureNotifier& closures = context.read(fiscalClosureProvider);
    FiscalClosureDetailNotifier& details = context.read(fiscalClosureDetailProvider);
    std::size_t listed = 0;
    for (auto _ : state) {
        closures.loadClosures();
        const std::vector<FiscalClosureModel> shown =
            ClosureHistoryView::listed(closures.state().closures, {}, morning().now());
        details.loadDetailsForClosures(ClosureHistoryView::sortedIds(shown));
        listed = shown.size();
        benchmark::DoNotOptimize(details.state().details.size());
        if (listed != kListedInAWeek || details.state().details.empty()) {
            state.SkipWithError("the open did not list the last week's closures with their lines");
            break;
        }
    }
    state.counters["read"] = double(closures.state().closures.size());
    state.counters["listed"] = double(listed);
    state.counters["lines"] = double(details.state().details.size());
}

// The same reads raw: the newest closures, the older ones of the week through
// the status and end index, and their lines.
void BM_HistoryOpen_Raw(benchmark::State& state) {
    sqlite3* db = shop().connection().handle();
    RawQuery newest(db, QStringLiteral("SELECT * FROM fiscal_closures ORDER BY id DESC LIMIT ?"));
    RawQuery week(db, QStringLiteral("SELECT * FROM fiscal_closures WHERE status = 'closed' AND end_date_time > ? "
                                     "AND id < ? ORDER BY id DESC"));
    RawQuery lines(db, QStringLiteral("SELECT * FROM fiscal_closure_details WHERE closure_id IN "
                                      "(SELECT value FROM json_each(?)) ORDER BY closure_id, id"));
    const qint64 since = morning().now().addSecs(-ClosureHistoryView::kWindowSeconds).toSecsSinceEpoch();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto rows = newest.rows({qint64(FiscalClosureState::kNewestKept)});
        const qint64 oldest = std::get<qint64>(rows.back()[0]);
        for (auto& row : week.rows({since, oldest})) rows.push_back(std::move(row));
        // Columns: id, start, end, opening, cash, card, status, observations, balance.
        QString ids = QStringLiteral("[");
        listed = 0;
        for (const auto& row : rows) {
            const qint64* end = std::get_if<qint64>(&row[2]);
            const QString* status = std::get_if<QString>(&row[6]);
            if (end && *end > since && status && *status == QStringLiteral("closed")) {
                if (ids.size() > 1) ids += u',';
                ids += QString::number(std::get<qint64>(row[0]));
                ++listed;
            }
        }
        benchmark::DoNotOptimize(lines.rows({ids + u']'}));
        if (listed != kListedInAWeek) {
            state.SkipWithError("the raw reads did not find the last week's closures");
            break;
        }
    }
    state.counters["listed"] = double(listed);
}

void BM_HistoryStatusFilter(benchmark::State& state) {
    AppContext& context = providers();
    FiscalClosureNotifier& closures = context.read(fiscalClosureProvider);
    FiscalClosureDetailNotifier& details = context.read(fiscalClosureDetailProvider);
    for (auto _ : state) {
        closures.filterClosures(std::nullopt, std::nullopt, std::nullopt, kStatus);
        details.loadDetailsForClosures(ClosureHistoryView::sortedIds(closures.state().closures));
        benchmark::DoNotOptimize(details.state().details.size());
    }
    state.counters["listed"] = double(closures.state().closures.size());
    state.counters["lines"] = double(details.state().details.size());
}

void BM_HistoryStatusFilter_Raw(benchmark::State& state) {
    sqlite3* db = shop().connection().handle();
    RawQuery matching(db, QStringLiteral("SELECT * FROM fiscal_closures WHERE lower(balance_status) = ?"));
    RawQuery lines(db, QStringLiteral("SELECT * FROM fiscal_closure_details WHERE closure_id IN "
                                      "(SELECT value FROM json_each(?)) ORDER BY closure_id, id"));
    for (auto _ : state) {
        const auto rows = matching.rows({kStatus});
        QString ids = QStringLiteral("[");
        for (const auto& row : rows) {
            if (ids.size() > 1) ids += u',';
            ids += QString::number(std::get<qint64>(row[0]));
        }
        benchmark::DoNotOptimize(lines.rows({ids + u']'}));
    }
}

void BM_ClosureDetail(benchmark::State& state) {
    AppContext& context = providers();
    const qint64 id = newestClosed();
    FiscalClosureDetailNotifier& details = context.read(fiscalClosureDetailProvider);
    const RegisterScreenDeps deps = registerScreenDeps(context);
    std::size_t shifts = 0;
    for (auto _ : state) {
        details.loadDetails(id);
        benchmark::DoNotOptimize(PreviousClosureReader::cashierLabel(deps, id));
        benchmark::DoNotOptimize(context.read(cashMovementProvider).readMovementsByClosure(id));
        shifts = PreviousClosureReader::shiftsWithDetails(deps, id).size();
    }
    state.counters["lines"] = double(details.state().details.size());
    state.counters["shifts"] = double(shifts);
}

void BM_ClosureDetail_Raw(benchmark::State& state) {
    sqlite3* db = shop().connection().handle();
    const qint64 id = newestClosed();
    RawQuery lines(db, QStringLiteral("SELECT * FROM fiscal_closure_details WHERE closure_id = ? ORDER BY id"));
    RawQuery shifts(db,
                    QStringLiteral("SELECT * FROM work_shifts WHERE fiscal_closure_id = ? ORDER BY start_time DESC"));
    RawQuery user(db, QStringLiteral("SELECT username FROM users WHERE id = ?"));
    RawQuery counts(db, QStringLiteral("SELECT * FROM work_shift_details WHERE work_shift_id = ? ORDER BY id"));
    RawQuery movements(db, QStringLiteral("SELECT m.*, p.name FROM cash_movements m LEFT JOIN payment_methods p "
                                          "ON p.id = m.method_id WHERE m.closure_id = ? ORDER BY m.created_at DESC"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(lines.rows({id}));
        // The cashier label and the shifts tab read the shifts each.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& shift : shifts.rows({id})) {
                benchmark::DoNotOptimize(user.rows({shift[2]}));
                if (pass == 1) benchmark::DoNotOptimize(counts.rows({shift[0]}));
            }
        }
        // The summary's panel and the shifts tab read the movements each.
        benchmark::DoNotOptimize(movements.rows({id}));
        benchmark::DoNotOptimize(movements.rows({id}));
    }
}

// The page over the register state as the route leaves it: built, shown,
// its details asked and painted. `filtered` applies the status "ok", which
// lists most closures of the history.
void historyScreen(benchmark::State& state, bool filtered) {
    AppContext& context = providers();
    // A support session: every permission, as the administrator.
    context.read(authProvider).startSupportSession(std::chrono::hours(1));
    ClosureFilterState filter;
    if (filtered) filter.status = kStatus;
    context.read(closureFilterStateProvider).set(filter);
    FiscalClosureNotifier& closures = context.read(fiscalClosureProvider);
    std::size_t cards = 0;
    double added = 0;
    for (auto _ : state) {
        const double before = residentMemoryMiB();
        resetPeakMemory();
        if (filtered)
            closures.filterClosures(std::nullopt, std::nullopt, std::nullopt, kStatus);
        else
            closures.loadClosures();
        FiscalClosurePreviousScreen screen(registerScreenDeps(context));
        screen.resize(1366, 700);
        screen.show();
        QCoreApplication::processEvents();
        QPixmap painted = screen.grab();
        benchmark::DoNotOptimize(painted);
        cards = screen.cards().size();
        state.counters["listed"] = double(screen.listed().size());
        added = peakMemoryMiB() - before;
    }
    state.counters["cards"] = double(cards);
    // The page's peak above what the process held before it, in MiB.
    state.counters["peak_added_mib"] = added;
    context.read(closureFilterStateProvider).set(ClosureFilterState{});
}
void BM_HistoryScreen_Open(benchmark::State& state) { historyScreen(state, false); }
void BM_HistoryScreen_StatusFilter(benchmark::State& state) { historyScreen(state, true); }

}  // namespace

BENCHMARK(BM_HistoryScreen_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryScreen_StatusFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryOpen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryStatusFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryStatusFilter_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosureDetail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosureDetail_Raw)->Unit(benchmark::kMillisecond);
