// The catalogue: the search run on every keystroke over a large catalogue,
// and the stock ledger over the shop's history.
//
// The search runs over 20,000 generated products. The ledger needs the
// generated shop kept in the temporary folder (as the sales benchmarks
// make it); its size comes from TOLVANO_BENCH_YEARS (default 1).

#include "infrastructure/database/app_database.h"
#include "infrastructure/domain/repositories/catalogue/product_repository.h"
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"
#include "presentation/providers/catalogue/products_notifier.h"
#include "support/bench_shop.h"
#include "support/shop_data_generator.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

namespace {

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<ProductRepository> repository;
    std::unique_ptr<ProductsNotifier> products;
};

Catalogue& catalogue() {
    static Catalogue c = [] {
        Catalogue made;
        made.db = std::make_unique<AppDatabase>(
            AppDatabaseConnection::atPath(made.dir.filePath(QStringLiteral("catalogue.sqlite"))));
        ShopDataOptions options;
        options.days = 1;
        options.salesPerDay = 1;
        options.customers = 1;
        options.products = 20000;
        generateShopData(*made.db, options);
        made.repository = std::make_unique<ProductRepository>(made.db->productsDao());
        made.products = std::make_unique<ProductsNotifier>(*made.repository);
        made.products->loadProducts();
        return made;
    }();
    return c;
}

void BM_Search(benchmark::State& state, const char* query) {
    ProductsNotifier& products = *catalogue().products;
    const QString text = QString::fromLatin1(query);
    std::size_t found = 0;
    for (auto _ : state) {
        auto result = products.search(text);
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["products"] = double(products.state().size());
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(BM_Search, pan, "pan")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, digits12, "12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, barcode, "7441000012345")->Unit(benchmark::kMicrosecond);

void BM_ReplaceList(benchmark::State& state) {
    ProductsNotifier& products = *catalogue().products;
    for (auto _ : state) products.loadProducts();
}
BENCHMARK(BM_ReplaceList)->Unit(benchmark::kMillisecond);

struct Shop {
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<StockMovementsRepository> movements;
    QDateTime last;
};

Shop& shop() {
    static Shop s = [] {
        Shop made;
        made.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(historyShopFile()));
        made.movements = std::make_unique<StockMovementsRepository>(*made.db);
        made.last = QDateTime::fromSecsSinceEpoch(std::get<qint64>(
            made.db->connection().queryValue(QStringLiteral("SELECT MAX(created_at) FROM stock_movements")).storage()));
        return made;
    }();
    return s;
}

// The ledger as the reports hub opens it: the watched query's first run.
void BM_Ledger(benchmark::State& state) {
    Shop& s = shop();
    const bool filtered = state.range(0) > 0;
    std::optional<QDateTime> from, to;
    if (filtered) {
        from = s.last.addDays(-int(state.range(0)));
        to = s.last;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        auto query = s.movements->watchMovements(from, to, {}, std::nullopt);
        rows = query->value() ? query->value()->size() : 0;
    }
    state.counters["rows"] = double(rows);
}
// A one-month filter, and the whole ledger.
BENCHMARK(BM_Ledger)->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
