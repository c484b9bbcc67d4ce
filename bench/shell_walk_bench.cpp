// A scripted day over a copy of the register shop (TOLVANO_BENCH_YEARS): the
// whole window at 1366x768, the administrator logged in, walks the pages as
// the shop's day goes (home, sales with twenty three-line checkouts, home,
// the register and its closure history, the other sidebar pages, the
// reports, the settings) and ends on the home page. Each route is timed from
// the router's `go` to its first paint, then the event loop runs on for a
// second and a half. A freeze is a route change or an event the loop takes
// more than 100 ms to handle (TOLVANO_BENCH_FREEZE_MS sets another bar); each
// is printed with its route, event and receiver. After the walk `idle_mib`
// is the process's resident memory. `BM_ShellPage/<n>` is one route's first
// paint after the day has been there once; `BM_LoginToHome` a new session
// from the password to the home page painted with the open day's sales.

#include "config/router/app_router.h"
#include "core/password_hasher.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_root.h"
#include "presentation/app_scope.h"
#include "presentation/layouts/router_view.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/startup/session_permission_check.h"
#include "support/bench_shop.h"
#include "support/process_memory.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// TOLVANO_BENCH_FREEZE_MS lowers the bar to look at shorter stalls.
const qint64 kFreezeMs = benchEnvInt("TOLVANO_BENCH_FREEZE_MS", 100);
constexpr const char* kPassword = "clave-del-dia";

struct Freeze {
    QString route;
    QString what;
    qint64 ms;
};

// Times every event the loop hands out at the outermost level.
class TimingApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (_depth > 0) {
            ++_depth;
            const bool handled = QApplication::notify(receiver, event);
            --_depth;
            return handled;
        }
        const QString receiverName =
            QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') + receiver->objectName();
        const QEvent::Type type = event->type();
        if (type == QEvent::UpdateRequest && recording) ++updates;
        ++_depth;
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const qint64 ms = clock.elapsed();
        --_depth;
        if (ms > kFreezeMs && recording)
            freezes.push_back({route,
                               QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)) +
                                   QLatin1Char(' ') + receiverName,
                               ms});
        return handled;
    }

    bool recording = false;
    int updates = 0;
    QString route;
    std::vector<Freeze> freezes;

private:
    int _depth = 0;
};

TimingApplication& application() {
    static int argc = 1;
    static char name[] = "shell_walk_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A throwaway home: the walk must not touch a real shop's folders.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    // Never destroyed: the offscreen platform's devices go before it at exit.
    static auto* app = new TimingApplication(argc, argv);
    return *app;
}

QCoreApplication& baseApplication() { return application(); }

// The day sells: a copy, so the shared shop stays as generated.
AppDatabase& shop() {
    static auto* db = [] {
        const QString copy = workingCopy(registerShopFile(baseApplication), QStringLiteral("walk"));
        auto* opened = new AppDatabase(AppDatabaseConnection::atPath(copy));
        opened->connection().execute(QStringLiteral("UPDATE users SET password_hash = ? WHERE username = 'admin'"),
                                     {PasswordHasher::hash(QString::fromLatin1(kPassword))}, {QStringLiteral("users")});
        return opened;
    }();
    return *db;
}

// The generated shop's open day, going on in real time.
class ShopDayClock final : public Clock {
public:
    ShopDayClock() { _since.start(); }
    QDateTime now() const override { return QDateTime(QDate(2025, 12, 31), QTime(15, 0)).addMSecs(_since.elapsed()); }

private:
    QElapsedTimer _since;
};

const QString kSell = QStringLiteral("sell");

// The day's steps: routes, and `kSell` for the sales on the sales screen.
const std::vector<QString>& dayRoutes() {
    static const std::vector<QString> routes = {
        QStringLiteral("/inicio"),
        QStringLiteral("/ventas"),
        kSell,
        QStringLiteral("/inicio"),
        QStringLiteral("/caja"),
        QStringLiteral("/caja/cierres-anteriores"),
        QStringLiteral("/inicio"),
        QStringLiteral("/productos"),
        QStringLiteral("/clientes"),
        QStringLiteral("/cuentas-por-cobrar"),
        QStringLiteral("/produccion"),
        QStringLiteral("/planilla"),
        QStringLiteral("/planilla/historial"),
        QStringLiteral("/reports"),
        QStringLiteral("/ajustes"),
        QStringLiteral("/ajustes/usuarios"),
        QStringLiteral("/ajustes/caja"),
        QStringLiteral("/ajustes/generales"),
        QStringLiteral("/ajustes/respaldo"),
        QStringLiteral("/inicio"),
    };
    return routes;
}

void run(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The whole window over the shop, logged in for the whole run.
struct Shell {
    // `settleMs` of the event loop after the first paint.
    explicit Shell(int settleMs = 1500) {
        AppDatabase& db = shop();
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        AppScope::set(&context);
        AuthNotifier& auth = context.read(authProvider);
        auto login = auth.login(QStringLiteral("admin"), QString::fromLatin1(kPassword));
        QElapsedTimer waited;
        waited.start();
        while (!auth.state().user && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!auth.state().user) throw std::runtime_error("no se pudo iniciar sesión en la tienda de prueba");
        access = std::make_unique<SessionPermissionCheck>(context);
        AppRootOptions options;
        options.access = access.get();
        options.platformRoute = QStringLiteral("/inicio");
        root = std::make_unique<AppRoot>(std::move(options));
        access->setDialogContext(root.get());
        root->resize(1366, 768);
        root->show();
        run(settleMs);
    }
    ~Shell() {
        root.reset();
        AppScope::set(nullptr);
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Goes to `route`; the milliseconds to its first paint.
    double visit(const QString& route) {
        QElapsedTimer clock;
        clock.start();
        root->router().go(route);
        QPixmap painted = root->grab();
        benchmark::DoNotOptimize(painted);
        return double(clock.nsecsElapsed()) / 1e6;
    }

    // Three-line cash sales through the checkout, each until the day's list
    // and the next number have followed it; the slowest in milliseconds.
    double sell(int sales) {
        auto& next = context.read(nextInvoiceNumberStreamProvider);
        auto& today = context.read(todayInvoicesStreamProvider);
        const std::vector<ProductModel> products = context.read(productRepositoryProvider).getAllProducts();
        CartNotifier& cart = context.read(cartProvider);
        const VentasScreenDeps deps = ventasScreenDeps(context);
        double slowest = 0;
        for (int i = 0; i < sales; ++i) {
            for (int line = 0; line < 3; ++line)
                cart.addProductMultiple(products[std::size_t((i * 3 + line) * 7 % products.size())], 1 + line);
            PaymentResult result;
            result.confirmed = true;
            result.printReceipt = false;
            result.payments = {
                PaymentEntry::paid(1, QStringLiteral("Efectivo"), context.read(cartTotalProvider).state())};
            const qint64 number = next.state();
            QElapsedTimer clock;
            clock.start();
            // Started from the loop, as the payment dialog's button does, so its
            // work on the window's thread is timed as an event.
            QMetaObject::invokeMethod(
                root.get(),
                [this, result, &deps] {
                    CheckoutProcessor::processPaymentResult(root->routerView().currentPage(), result, deps);
                },
                Qt::QueuedConnection);
            while ((next.state() == number || !today.state().isData()) && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            slowest = std::max(slowest, double(clock.nsecsElapsed()) / 1e6);
            run(200);
        }
        return slowest;
    }

    ShopDayClock clock;
    AppContext context;
    std::unique_ptr<SessionPermissionCheck> access;
    std::unique_ptr<AppRoot> root;
};

Shell& shell() {
    static auto* kept = new Shell;
    return *kept;
}

void BM_ScriptedDay(benchmark::State& state) {
    TimingApplication& app = application();
    Shell& window = shell();
    double idle = 0;
    double slowestPaint = 0;
    for (auto _ : state) {
        app.freezes.clear();
        app.recording = true;
        for (const QString& route : dayRoutes()) {
            app.updates = 0;
            if (route == kSell) {
                const double ms = window.sell(20);
                std::fprintf(stderr, "%-28s slowest sale %7.1f ms, %3d updates\n", "20 sales", ms, app.updates);
                continue;
            }
            app.route = route;
            const double ms = window.visit(route);
            if (ms > double(kFreezeMs)) app.freezes.push_back({route, QStringLiteral("route change"), qint64(ms)});
            slowestPaint = std::max(slowestPaint, ms);
            run(1500);
            std::fprintf(stderr, "%-28s first paint %7.1f ms, %3d updates after it\n", qPrintable(route), ms,
                         app.updates);
        }
        app.recording = false;
        idle = residentMemoryMiB();
    }
    for (const Freeze& freeze : app.freezes)
        std::fprintf(stderr, "freeze %5lld ms  %-26s %s\n", static_cast<long long>(freeze.ms), qPrintable(freeze.route),
                     qPrintable(freeze.what));
    state.counters["freezes"] = double(app.freezes.size());
    state.counters["slowest_paint_ms"] = slowestPaint;
    state.counters["idle_mib"] = idle;
}

void BM_ShellPage(benchmark::State& state) {
    Shell& window = shell();
    const QString& route = dayRoutes()[std::size_t(state.range(0))];
    if (route == kSell) {
        state.SkipWithError("not a page");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.visit(QStringLiteral("/ajustes/acerca-de"));
        run(300);
        state.ResumeTiming();
        window.visit(route);
        state.PauseTiming();
        run(300);
        state.ResumeTiming();
    }
    state.SetLabel(route.toStdString());
}

// A session from the password to the home page painted with the open day's
// sales, which is all it shows: the same work on 1 and 5 years of history.
void BM_LoginToHome(benchmark::State& state) {
    application();
    shop();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto session = std::make_unique<Shell>(0);
        const auto& today = session->context.read(todayInvoicesStreamProvider);
        QElapsedTimer waited;
        waited.start();
        while (!today.state().isData() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!today.state().isData()) {
            state.SkipWithError("the home page never listed the day's sales");
            return;
        }
        QPixmap painted = session->root->grab();
        benchmark::DoNotOptimize(painted);
        listed = today.state().value()->size();
        state.PauseTiming();
        session.reset();
        run(100);
        state.ResumeTiming();
    }
    // The register shop's open day.
    if (listed < 5000) state.SkipWithError("the home page lost the day's sales");
    state.counters["day_sales"] = double(listed);
}

}  // namespace

BENCHMARK(BM_ScriptedDay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShellPage)->Unit(benchmark::kMillisecond)->DenseRange(0, 19)->Iterations(3);
BENCHMARK(BM_LoginToHome)->Unit(benchmark::kMillisecond)->Iterations(3);
