// The sales screen: one keystroke in its search over 20,000 products (the
// catalogue search, the shown rows refilled and the dropdown drawn), and the
// screen opened over the generated shop's history (TOLVANO_BENCH_YEARS,
// default 1; bench/compare_years.sh prints 1 and 5 years side by side),
// which reads the next invoice number and the day's last change.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"
#include "presentation/screens/ventas/ventas_screen.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/search_results_dropdown.h"
#include "presentation/screens/widgets/ventas/ventas_search_rules.h"
#include "presentation/screens/widgets/ventas/ventas_search_section.h"
#include "support/bench_shop.h"
#include "support/shop_data_generator.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "sales_screen_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never torn down: its devices outlive the statics of the run.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The screen warms the printer up on opening; here nothing prints, and a
// warm-up still running when a run's container goes would outlive it.
struct NoPrinter final : InvoicePrinter {
    QCoro::Task<void> printInvoice(InvoicePrintJob) override { co_return; }
    QCoro::Task<void> warmUp() override { co_return; }
};

// A window holding the sales screen over `db`, inventory on for the badges.
struct ShownScreen {
    explicit ShownScreen(AppDatabase& db) {
        context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
        context.override(invoicePrinterProvider, [](AppContext&) { return std::make_shared<NoPrinter>(); });
        AppScope::set(&context);
        GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
        if (const GeneralSettingsModel* settings = general.state().value()) {
            GeneralSettingsModel on = *settings;
            on.enableInventory = true;
            general.updateSettings(on);
        }
        context.read(productsProvider).loadProducts();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new VentasScreen(ventasScreenDeps(context), window.get());
        layout->addWidget(screen);
        new DialogHost(nullptr, window.get());
        window->resize(1280, 800);
        window->show();
        settle();
    }
    ~ShownScreen() {
        window.reset();
        AppScope::set(nullptr);
    }
    AppContext context;
    std::unique_ptr<QWidget> window;
    VentasScreen* screen = nullptr;
};

AppDatabase& largeCatalogue() {
    static QTemporaryDir dir;
    static std::unique_ptr<AppDatabase> db = [] {
        application();
        auto made = std::make_unique<AppDatabase>(
            AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("catalogue.sqlite"))));
        ShopDataOptions options;
        options.days = 1;
        options.salesPerDay = 1;
        options.customers = 1;
        options.products = 20000;
        generateShopData(*made, options);
        return made;
    }();
    return *db;
}

// The catalogue's own share of a keystroke: its search, the inactive
// products left out.
void BM_CatalogueSearch(benchmark::State& state, const char* text) {
    ShownScreen shown(largeCatalogue());
    const ProductsNotifier& products = shown.context.read(productsProvider);
    const QString query = QString::fromLatin1(text);
    std::size_t found = 0;
    for (auto _ : state) {
        auto results = VentasSearchRules::resultsFor(products, query);
        found = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.SetLabel(QStringLiteral("found %1").arg(found).toStdString());
}
BENCHMARK_CAPTURE(BM_CatalogueSearch, pan, "pan")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CatalogueSearch, digits12, "12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CatalogueSearch, barcode, "7441000012345")->Unit(benchmark::kMicrosecond);

// What the dropdown shows: its rows' names, in order.
QStringList shownNames(SearchResultsDropdown* dropdown) {
    QStringList names;
    for (int row = 0; row < dropdown->shownRows(); ++row) names << dropdown->row(row)->name()->text();
    return names;
}

// One keystroke per iteration: one more character after `stem`, then
// taken back, as the window takes it: the search (due on the next turn of
// the event loop), the rows refilled and the window repainted with the
// dropdown. Each keystroke is checked to have changed the rows, so the
// search cannot leave the loop.
void BM_SearchKeystroke(benchmark::State& state, const char* stem, const char* more) {
    ShownScreen shown(largeCatalogue());
    auto& query = shown.context.read(searchQueryProvider);
    const QString texts[] = {QString::fromLatin1(stem) + QString::fromLatin1(more), QString::fromLatin1(stem)};
    SearchResultsDropdown* dropdown = shown.screen->search()->dropdown();
    QStringList expected[2];
    for (int i = 0; i < 2; ++i) {
        query.set(texts[i]);
        settle();
        expected[i] = shownNames(dropdown);
    }
    if (expected[0] == expected[1]) {
        state.SkipWithError("both texts show the same rows: a keystroke could not be told from none");
        return;
    }
    std::size_t keystroke = 0;
    for (auto _ : state) {
        query.set(texts[keystroke % 2]);
        QCoreApplication::processEvents();
        if (shownNames(dropdown) != expected[keystroke % 2]) {
            state.SkipWithError("the keystroke's search did not run inside the timed loop");
            break;
        }
        ++keystroke;
    }
    // The label holds across the runs: the CSV of compare_years.sh wants the
    // same columns in every row.
    state.SetLabel(QStringLiteral("%1 products, %2 rows")
                       .arg(shown.context.read(productsProvider).state().size())
                       .arg(dropdown->shownRows())
                       .toStdString());
}
BENCHMARK_CAPTURE(BM_SearchKeystroke, pan, "pan 00", "3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, digits12, "1", "2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, barcode, "744100001234", "5")->Unit(benchmark::kMicrosecond);

// Drawing the eight rows alone, nothing searched: with the catalogue's
// search, the budget a keystroke is held to.
void BM_DrawDropdown(benchmark::State& state) {
    ShownScreen shown(largeCatalogue());
    shown.context.read(searchQueryProvider).set(QStringLiteral("pan"));
    settle();
    SearchResultsDropdown* dropdown = shown.screen->search()->dropdown();
    QPixmap canvas(QSize(900, SearchResultsDropdown::kMaxHeight));
    for (auto _ : state) dropdown->render(&canvas);
    state.SetLabel(QStringLiteral("%1 rows").arg(dropdown->shownRows()).toStdString());
}
BENCHMARK(BM_DrawDropdown)->Unit(benchmark::kMicrosecond);

AppDatabase& history() {
    static std::unique_ptr<AppDatabase> db = [] {
        application();
        return std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(historyShopFile()));
    }();
    return *db;
}

// From an empty provider container to the started, painted screen.
void BM_OpenSalesScreen(benchmark::State& state) {
    AppDatabase& db = history();
    for (auto _ : state) {
        ShownScreen shown(db);
        QPixmap frame = shown.window->grab();
        benchmark::DoNotOptimize(frame);
    }
    state.SetLabel(QStringLiteral("%1 year(s)").arg(benchEnvInt("TOLVANO_BENCH_YEARS", 1)).toStdString());
}
BENCHMARK(BM_OpenSalesScreen)->Unit(benchmark::kMillisecond);

}  // namespace
