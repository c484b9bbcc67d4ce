/*
 * Wires the product, category and stock movement notifiers to their repositories. Products and
 * categories are loaded while their notifiers are built, and a std::exception there is swallowed
 * so that the provider still yields a notifier. The two kardex providers wrap a factory in
 * AutoReleased, and the report is built with the filters provider.
 */
#include "presentation/providers/catalogue/catalogue_providers.h"

#include "presentation/providers/auth/auth_providers.h"

const Provider<ProductsNotifier> productsProvider{
    "productsProvider", [](AppContext& context) {
        AppContext* providers = &context;
        // The user id is looked up at each call, not fixed here, so it follows logins and logouts;
        // with nobody signed in it is empty. The function keeps a pointer to the context, which
        // must outlive it.
        ProductsNotifier::StockLedger ledger{&context.read(stockMovementsRepositoryProvider), [providers] {
                                                 const AuthState auth = providers->read(authProvider).state();
                                                 return auth.user ? std::optional<qint64>(auth.user->id)
                                                                  : std::optional<qint64>();
                                             }};
        auto notifier = std::make_shared<ProductsNotifier>(context.read(productRepositoryProvider), std::move(ledger));
        // A failed first load leaves the list empty.
        try {
            notifier->loadProducts();
        } catch (const std::exception&) {}
        return notifier;
    }};

// Starts as an empty query.
const Provider<StateHolder<QString>> searchQueryProvider{
    "searchQueryProvider", [](AppContext&) { return std::make_shared<StateHolder<QString>>(QString()); }};

const Provider<CategoriesNotifier> categoriesProvider{
    "categoriesProvider", [](AppContext& context) {
        auto notifier = std::make_shared<CategoriesNotifier>(context.read(categoryRepositoryProvider));
        // Without the catch, a failed read would keep the notifier itself from being made.
        try {
            notifier->loadCategories();
        } catch (const std::exception&) {}
        return notifier;
    }};

const Provider<AutoReleased<StateHolder<KardexFilters>>> kardexFiltersProvider{
    "kardexFiltersProvider", [](AppContext&) {
        // Each call of the inner function makes a holder with default filters, so earlier choices
        // are not carried into a new one.
        return std::make_shared<AutoReleased<StateHolder<KardexFilters>>>(
            [](const std::monostate&) { return std::make_shared<StateHolder<KardexFilters>>(); });
    }};

const Provider<AutoReleased<KardexReportNotifier>> kardexReportProvider{
    "kardexReportProvider", [](AppContext& context) {
        // The context is captured by reference and used when the factory runs, which may be after
        // this function has returned, so it must still exist then.
        return std::make_shared<AutoReleased<KardexReportNotifier>>([&context](const std::monostate&) {
            return std::make_shared<KardexReportNotifier>(context.read(stockMovementsRepositoryProvider),
                                                          watchPanel(context, kardexFiltersProvider));
        });
    }};
