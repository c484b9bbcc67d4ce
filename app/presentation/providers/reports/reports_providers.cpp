/*
 * Wires the filters of each report panel to the query that depends on them. Watching a result also
 * watches its filters, so panel controls and query share the same filter objects, and the result
 * keeps them alive by following them. A changed filter starts the query again, which reads the
 * filter's state at that moment. Products, profit and stock differ in what they follow and ask;
 * only the sales detail can answer without a query.
 */
#include "presentation/providers/reports/reports_providers.h"

#include "core/providers/time_providers.h"

namespace {

// Adapts a maker without arguments to AutoReleased, which expects a key. As monostate has just one
// value, there is one shared instance at a time.
template <class V>
std::shared_ptr<AutoReleased<V>> family(std::function<std::shared_ptr<V>()> create) {
    return std::make_shared<AutoReleased<V>>([create = std::move(create)](const std::monostate&) { return create(); });
}

std::shared_ptr<AutoReleased<DateRangeState>> lastDaysFamily(AppContext& c) {
    // The clock is read when the range is made, not when the provider is set up, so a panel opened
    // the next day gets that day's default.
    return family<DateRangeState>(
        [&c] { return std::make_shared<DateRangeState>(DateRangeFilter::lastDays(c.read(clockProvider))); });
}

// A result over one range with its own query.
template <class N, class Read>
std::shared_ptr<AutoReleased<N>> rangeReport(AppContext& c, const Provider<AutoReleased<DateRangeState>>& rangeOf,
                                             Read read) {
    // The provider is captured by reference, which holds because those passed in are globals of
    // this program; a local one would dangle, since this maker runs later. The read function is
    // copied.
    return family<N>([&c, &rangeOf, read] {
        std::shared_ptr<DateRangeState> range = watchPanel(c, rangeOf);
        ReportsRepository& repository = c.read(reportsRepositoryProvider);
        // The notifier owns the range through follow, and the query only borrows it. Queries start
        // from rerun, while the notifier still holds its sources, so lock() finds the range;
        // leaving out follow would break that.
        const std::weak_ptr<DateRangeState> held = range;
        auto notifier = std::make_shared<N>([held, &repository, read] {
            const DateRangeFilter filter = held.lock()->state();
            return read(repository, filter);
        });
        notifier->follow(range);
        // Must come after follow, which provides the ownership the query relies on. Without this
        // first run the state would stay loading until the range changed.
        notifier->rerun();
        return notifier;
    });
}

}  // namespace

const Provider<AutoReleased<StateHolder<ProductsReportMode>>> productsReportModeProvider{
    "productsReportModeProvider", [](AppContext&) {
        return family<StateHolder<ProductsReportMode>>(
            [] { return std::make_shared<StateHolder<ProductsReportMode>>(ProductsReportMode::topSelling); });
    }};

// Top products, product sales and profit each have their own range, so changing the days in one
// leaves the others alone.
const Provider<AutoReleased<DateRangeState>> topProductsDateRangeProvider{"topProductsDateRangeProvider",
                                                                          lastDaysFamily};

const Provider<AutoReleased<TopProductsReportNotifier>> topProductsReportProvider{
    "topProductsReportProvider", [](AppContext& c) {
        return rangeReport<TopProductsReportNotifier>(
            c, topProductsDateRangeProvider, [](ReportsRepository& repository, const DateRangeFilter& range) {
                // Both ends go to the repository as the filter holds them; unlike the custom
                // report, nothing here stretches them to whole days.
                return repository.getTopSellingProducts(range.start, range.end);
            });
    }};

// Starts with no product chosen, so the sales detail opens with an empty list rather than a query.
const Provider<AutoReleased<StateHolder<std::vector<qint64>>>> selectedProductsForSalesProvider{
    "selectedProductsForSalesProvider", [](AppContext&) {
        return family<StateHolder<std::vector<qint64>>>(
            [] { return std::make_shared<StateHolder<std::vector<qint64>>>(); });
    }};

const Provider<AutoReleased<DateRangeState>> productSalesDateRangeProvider{"productSalesDateRangeProvider",
                                                                           lastDaysFamily};

const Provider<AutoReleased<ProductSalesDetailNotifier>> productSalesDetailProvider{
    "productSalesDetailProvider", [](AppContext& c) {
        return family<ProductSalesDetailNotifier>([&c] {
            std::shared_ptr<StateHolder<std::vector<qint64>>> selection =
                watchPanel(c, selectedProductsForSalesProvider);
            std::shared_ptr<DateRangeState> range = watchPanel(c, productSalesDateRangeProvider);
            const std::weak_ptr<StateHolder<std::vector<qint64>>> chosen = selection;
            const std::weak_ptr<DateRangeState> held = range;
            auto notifier = std::make_shared<ProductSalesDetailNotifier>(
                [chosen, held, &c] {
                    // Selection and range are read afresh on every run, so the query uses what is
                    // chosen now, not what was chosen when the notifier was made.
                    const std::vector<qint64> ids = chosen.lock()->state();
                    const DateRangeFilter filter = held.lock()->state();
                    return c.read(reportsRepositoryProvider).getProductSalesDetail(ids, filter.start, filter.end);
                },
                [chosen]() -> std::optional<std::vector<ProductSaleDetailModel>> {
                    // Emptying a selection of {7} publishes an empty list at once, and the answer
                    // for 7, if still on its way, is dropped because the rerun took a newer
                    // ticket. Returning nullopt lets the query run.
                    if (chosen.lock()->state().empty()) return std::vector<ProductSaleDetailModel>{};
                    return std::nullopt;
                });
            // Followed without a condition: emptying the selection must also rerun, or the rows of
            // the last products would stay.
            notifier->follow(selection);
            // The range counts only while products are chosen.
            notifier->follow(range, [chosen] { return !chosen.lock()->state().empty(); });
            notifier->rerun();
            return notifier;
        });
    }};

const Provider<AutoReleased<DateRangeState>> profitDateRangeProvider{"profitDateRangeProvider", lastDaysFamily};

const Provider<AutoReleased<ProfitReportNotifier>> profitReportProvider{
    "profitReportProvider", [](AppContext& c) {
        return rangeReport<ProfitReportNotifier>(c, profitDateRangeProvider,
                                                 [](ReportsRepository& repository, const DateRangeFilter& range) {
                                                     return repository.getProfitReport(range.start, range.end);
                                                 });
    }};

// The filters start from the model's own defaults; none are set here.
const Provider<AutoReleased<StateHolder<InventoryStockFilters>>> inventoryStockFiltersProvider{
    "inventoryStockFiltersProvider", [](AppContext&) {
        return family<StateHolder<InventoryStockFilters>>(
            [] { return std::make_shared<StateHolder<InventoryStockFilters>>(); });
    }};

const Provider<AutoReleased<InventoryStockReportNotifier>> inventoryStockReportProvider{
    "inventoryStockReportProvider", [](AppContext& c) {
        return family<InventoryStockReportNotifier>([&c] {
            std::shared_ptr<StateHolder<InventoryStockFilters>> filters = watchPanel(c, inventoryStockFiltersProvider);
            const std::weak_ptr<StateHolder<InventoryStockFilters>> held = filters;
            auto notifier = std::make_shared<InventoryStockReportNotifier>([held, &c] {
                // One copy supplies all three arguments, so they belong to the same published
                // filters.
                const InventoryStockFilters now = held.lock()->state();
                return c.read(reportsRepositoryProvider)
                    .getCurrentStockReport(now.lowStockOnly, now.threshold, now.categoryId);
            });
            notifier->follow(filters);
            notifier->rerun();
            return notifier;
        });
    }};
