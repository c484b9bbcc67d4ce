// The checkout on the register shop (an open day of 5,000 sales over one
// year, TOLVANO_BENCH_YEARS=1, or five years of history): a 100-line cart
// committed through the checkout's store beside the same rows written raw
// in one transaction, and consecutive checkouts with the refreshes that
// follow each (next number, the open register's sales, its summary). Every
// benchmark works on its own copy of the shop.
//   bench/compare_years.sh build checkout_bench

#include "core/manual_timers.h"
#include "core/password_hasher.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "support/bench_shop.h"
#include "support/fakes/recording_cloud_sync.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>
#include <memory>

namespace {

constexpr const char* kPassword = "135790";

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "checkout_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A fresh copy of the register shop, inventory on, the administrator's password known.
std::unique_ptr<AppDatabase> shopCopy(const QString& name) {
    const QString copy = workingCopy(registerShopFile(application), name);
    auto db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(copy));
    db->connection().execute(QStringLiteral("UPDATE general_settings_table SET enable_inventory = 1"), {},
                             {QStringLiteral("general_settings_table")});
    db->connection().execute(QStringLiteral("UPDATE users SET password_hash = ? WHERE username = 'admin'"),
                             {PasswordHasher::hash(QString::fromLatin1(kPassword))}, {QStringLiteral("users")});
    return db;
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The run's providers over the copy, logged in as the administrator.
struct Till {
    explicit Till(AppDatabase& db) {
        context.override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(cloudSyncServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
        AuthNotifier& auth = context.read(authProvider);
        auto login = auth.login(QStringLiteral("admin"), QString::fromLatin1(kPassword));
        // The login's own pauses run on the till's manual time.
        QElapsedTimer waited;
        waited.start();
        while (!auth.state().user && waited.elapsed() < 30000) {
            timers.advance(std::chrono::milliseconds(10));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);  // the password check runs on another thread
        }
        if (!auth.state().user) throw std::runtime_error("no se pudo iniciar sesión en la tienda de prueba");
        context.read(paymentMethodProvider);
        settle();
    }
    ~Till() {
        // The list reload still running on the worker ends before the providers go.
        for (int i = 0; i < 200 && context.read(invoiceProvider).state().isLoading; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // `lines` products from the catalogue, 1 to 3 of each.
    std::vector<CartItem> cartOf(int lines) {
        std::vector<CartItem> cart;
        const std::vector<ProductModel> products = context.read(productRepositoryProvider).getAllProducts();
        for (int i = 0; i < lines; ++i) cart.push_back({products[std::size_t(i * 7 % products.size())], 1 + i % 3});
        return cart;
    }

    ManualClock clock{QDateTime(QDate(2025, 12, 31), QTime(15, 0))};
    ManualTimers timers{&clock};
    RecordingCloudSync cloud;
    AppContext context;
};

void BM_CommitCart100_Checkout(benchmark::State& state) {
    auto db = shopCopy(QStringLiteral("checkout-commit"));
    {
        Till till(*db);
        SaleRecorder& recorder = till.context.read(saleRecorderProvider);
        SaleDraft sale;
        sale.lines = till.cartOf(100);
        sale.total = CartTotalNotifier::totalOf(sale.lines);
        sale.customerName = QStringLiteral("Consumidor final");
        sale.userId = till.context.read(authProvider).state().user->id;
        sale.userName = QStringLiteral("admin");
        sale.payments = {PaymentEntry::paid(1, QStringLiteral("Efectivo"), sale.total)};
        sale.inventory = true;
        sale.date = till.clock.now();
        for (auto _ : state) {
            benchmark::DoNotOptimize(recorder.record(sale));
            // The list reload the sale started runs on the worker; it must
            // not share the next commit's time.
            state.PauseTiming();
            QElapsedTimer waited;
            waited.start();
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            } while (till.context.read(invoiceProvider).state().isLoading && waited.elapsed() < 20000);
            settle();
            state.ResumeTiming();
        }
    }
    db.reset();
}

// The same rows as the checkout writes, as plain statements in one transaction.
void BM_CommitCart100_Raw(benchmark::State& state) {
    auto db = shopCopy(QStringLiteral("checkout-raw"));
    SqliteConnection& c = db->connection();
    const qint64 closure = db->fiscalClosureDao().getOpenClosure()->id;
    std::vector<std::pair<qint64, double>> lines;
    c.query(QStringLiteral("SELECT id, price FROM products ORDER BY id LIMIT 100"), {}, [&](const ResultRow& row) {
        lines.push_back({row.statement().intAt(0), row.statement().realAt(1)});
    });
    const qint64 now = QDateTime(QDate(2025, 12, 31), QTime(15, 0)).toSecsSinceEpoch();
    for (auto _ : state) {
        c.transaction([&] {
            double total = 0.0;
            for (std::size_t i = 0; i < lines.size(); ++i) total += lines[i].second * double(1 + i % 3);
            c.execute(QStringLiteral("INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, subtotal, "
                                     "tax, total, is_synced) VALUES (1, ?, 1, ?, ?, 0, ?, 0)"),
                      {closure, now, total, total}, {QStringLiteral("invoices")});
            const qint64 id = c.lastInsertRowId();
            c.execute(QStringLiteral("INSERT INTO payments (invoice_id, method_id, amount, received_amount, "
                                     "change_given, date) VALUES (?, 1, ?, ?, 0, ?)"),
                      {id, total, total, now}, {QStringLiteral("payments")});
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const qint64 quantity = qint64(1 + i % 3);
                const auto [product, price] = lines[i];
                c.execute(QStringLiteral("INSERT INTO invoice_items (invoice_id, product_id, quantity, price, total) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {id, product, quantity, price, price * double(quantity)}, {QStringLiteral("invoice_items")});
                const qint64 before = std::get<qint64>(
                    c.queryValue(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {product}).storage());
                c.execute(QStringLiteral("UPDATE products SET stock = ? WHERE id = ?"), {before - quantity, product},
                          {QStringLiteral("products")});
                c.execute(QStringLiteral("INSERT INTO stock_movements (product_id, type, quantity, previous_stock, "
                                         "new_stock, reference_invoice_id, user_id, created_at) VALUES (?, 'sale', ?, "
                                         "?, ?, ?, 1, ?)"),
                          {product, quantity, before, before - quantity, id, now}, {QStringLiteral("stock_movements")});
            }
        });
    }
    db.reset();
}

// Under callgrind started with --instr-atstart=no, the first, the middle
// and the last sale are counted alone, every thread's instructions, each in
// its own dump ("sale N"): what grows from sale to sale shows whatever the
// machine's load. Outside valgrind these do nothing.
void startCounting() {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
}
void stopCounting(int sale) {
    CALLGRIND_DUMP_STATS_AT(QByteArray("sale " + QByteArray::number(sale)).constData());
    CALLGRIND_STOP_INSTRUMENTATION;
}

// Consecutive sales of 3 lines through the whole checkout, each followed by
// the refreshes the dashboard and the sales header wait for. The counters
// give the mean time of the first and of the last hundred sales.
void BM_ConsecutiveCheckouts(benchmark::State& state) {
    const int sales = benchEnvInt("TOLVANO_BENCH_CHECKOUTS", 1000);
    auto db = shopCopy(QStringLiteral("checkout-many"));
    {
        Till till(*db);
        auto& next = till.context.read(nextInvoiceNumberStreamProvider);
        auto& today = till.context.read(todayInvoicesStreamProvider);
        auto& summary = till.context.read(currentClosureProvider);
        settle();
        int todayChanges = 0;
        int summaryChanges = 0;
        QObject::connect(&today, &NotifierBase::changed, [&] { ++todayChanges; });
        QObject::connect(&summary, &NotifierBase::changed, [&] { ++summaryChanges; });
        const std::vector<CartItem> lines = till.cartOf(3);
        QWidget screen;
        const VentasScreenDeps deps = ventasScreenDeps(till.context);
        CartNotifier& cart = till.context.read(cartProvider);
        std::vector<double> perSale;
        for (auto _ : state) {
            perSale.clear();
            for (int i = 0; i < sales; ++i) {
                for (const CartItem& line : lines) cart.addProductMultiple(line.product, line.cant);
                PaymentResult result;
                result.confirmed = true;
                result.printReceipt = false;
                result.payments = {
                    PaymentEntry::paid(1, QStringLiteral("Efectivo"), till.context.read(cartTotalProvider).state())};
                const qint64 number = next.state();
                const int todayBefore = todayChanges;
                const int summaryBefore = summaryChanges;
                const bool counted = i == 0 || i == sales / 2 || i == sales - 1;
                if (counted) startCounting();
                QElapsedTimer timer;
                timer.start();
                auto checkout = CheckoutProcessor::processPaymentResult(&screen, result, deps);
                // The number, the day's list and the summary have followed the sale.
                while (next.state() == number || todayChanges == todayBefore || summaryChanges == summaryBefore ||
                       !today.state().isData() || !summary.state().isData()) {
                    // Under callgrind a counted sale runs some fifty times slower.
                    if (timer.elapsed() > (RUNNING_ON_VALGRIND ? 600000 : 10000)) {
                        state.SkipWithError("the refreshes did not follow the sale");
                        return;
                    }
                    QCoreApplication::processEvents();
                }
                perSale.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (counted) stopCounting(i + 1);
            }
        }
        const auto mean = [&](std::size_t from, std::size_t to) {
            double sum = 0.0;
            for (std::size_t i = from; i < to; ++i) sum += perSale[i];
            return sum / double(to - from);
        };
        const std::size_t n = perSale.size();
        const std::size_t hundred = std::min<std::size_t>(100, n);
        state.counters["first100_ms"] = mean(0, hundred);
        state.counters["last100_ms"] = mean(n - hundred, n);
        state.counters["last_over_first"] = mean(n - hundred, n) / mean(0, hundred);
        state.counters["sales"] = double(n);
    }
    db.reset();
}

}  // namespace

BENCHMARK(BM_CommitCart100_Checkout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCart100_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsecutiveCheckouts)->Unit(benchmark::kMillisecond)->Iterations(1);
