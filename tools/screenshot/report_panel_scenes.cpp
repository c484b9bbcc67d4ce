// The four report panels, each over a small shop made for it (or an empty
// one), and the stock ledger over a whole shop file (TOLVANO_SHOP_FILE, a
// generated five-year shop, say).

#include "scenes.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/kardex_panel.h"
#include "presentation/screens/reports/panels/product_multi_search_field.h"
#include "presentation/screens/reports/panels/products_report_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "presentation/screens/reports/panels/report_card_list.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"

#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

namespace {

// Puts one report panel at a time in the tool's window, over a database of its own. A scene's
// build calls panel(), which has shop() open the database, fill it when asked and set its context
// as the application scope, and only then constructs the panel on that context. panel() also
// leaves the panel in shownPanel, where the ready checks look later, so they speak of the panel
// built last. Shops stay alive until the process ends, because the context and database are used
// long after the build has returned.
struct PanelShop {
    // Members are destroyed in reverse order: first the context, then the database it borrows,
    // then the folder with the file in it. Moving folder below db would remove the directory while
    // the database is still open.
    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    AppContext context;
};

// A bakery's last two weeks: categories, products with and without cost or
// category, sales and their stock movements.
void fill(AppDatabase& db) {
    const qint64 panes = db.categories().insert(CategoriesCompanion::insert(QStringLiteral("Panes")));
    const qint64 reposteria = db.categories().insert(CategoriesCompanion::insert(QStringLiteral("Repostería")));
    // No product gets this category, so the filters have one that matches nothing.
    db.categories().insert(CategoriesCompanion::insert(QStringLiteral("Bebidas")));
    const qint64 user = db.users().insert(UsersCompanion::insert(
        QStringLiteral("maria"), QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
    // Opened 20 days ago, before the oldest sale at 14 days, so the invoices fall inside it.
    const qint64 closure = db.fiscalClosures().insert(
        FiscalClosuresCompanion::insert(QDateTime::currentDateTime().addDays(-20), QStringLiteral("open")));
    struct Item {
        const char* name;
        double price;
        std::optional<double> cost;
        qint64 stock;
        std::optional<qint64> category;
        const char* barcode;
    };
    // The rows cover the awkward cases: an orange cake costing 5200 and sold at 4500 (a loss of
    // 700), an empanada with no cost and no stock, a coffee with stock -2 and no category, and a
    // name long enough to strain a layout.
    const Item items[] = {
        {"Pan casero", 1200, 650, 42, panes, "7441001000011"},
        {"Baguette", 900, 420, 3, panes, "7441001000028"},
        {"Pan integral de avena y linaza con semillas", 1500, 900, 12, panes, ""},
        {"Queque de naranja", 4500, 5200, 2, reposteria, "7441001000035"},
        {"Empanada de chiverre", 1100, std::nullopt, 0, reposteria, ""},
        {"Café chorreado", 1000, 250, -2, std::nullopt, ""},
        {"Galletas de mantequilla", 2500, 1100, 18, reposteria, "7441001000042"},
    };
    std::vector<qint64> ids;
    for (const Item& item : items) {
        ProductsCompanion values = ProductsCompanion::insert(QString::fromUtf8(item.name), item.price);
        if (item.cost) values.cost = *item.cost;
        values.stock = item.stock;
        if (item.category) values.categoryId = *item.category;
        // Tests the first character, so an empty literal leaves the barcode unset instead of
        // storing an empty text.
        if (*item.barcode) values.barcode = QString::fromUtf8(item.barcode);
        // Ids are pushed in the order of items, so one index serves both lists in the sales loop.
        ids.push_back(db.products().insert(values));
    }
    const QDateTime now = QDateTime::currentDateTime();
    int n = 0;
    // Runs from the oldest day to today, 15 days of three sales, so the 45 rows go in by date.
    for (int day = 14; day >= 0; --day) {
        for (int sale = 0; sale < 3; ++sale) {
            // Walks the seven products in turn: day 14 gives 42, 43 and 44, so indexes 0, 1 and 2.
            // Over 45 sales the first three products sell seven times and the others six.
            const std::size_t which = std::size_t((day * 3 + sale) % int(ids.size()));
            // Stays between 1 and 4: day 14, sale 0 gives 1 + 14 % 4 = 3.
            const qint64 quantity = 1 + (day + sale) % 4;
            const double price = items[which].price;
            const QDateTime at = QDateTime(now.date().addDays(-day), QTime(7 + sale * 4, 15 + sale));
            const qint64 invoice = db.invoices().insert(
                InvoicesCompanion::insert(1, closure, user, at, price * double(quantity), price * double(quantity)));
            db.invoiceItems().insert(
                InvoiceItemsCompanion::insert(invoice, ids[which], quantity, price, price * double(quantity)));
            // A made-up balance that rises by one per sale whatever the product, not the stock set
            // above. The first sale goes from 40 to 37, and no balance falls below zero.
            const qint64 before = 40 + n++;
            StockMovementsCompanion row = StockMovementsCompanion::insert(ids[which], QStringLiteral("sale"), quantity,
                                                                          before, before - quantity);
            // Takes the invoice's own time, so the ledger and the sale agree on the date.
            row.createdAt = at;
            row.userId = user;
            row.referenceInvoiceId = invoice;
            db.stockMovementsDao().insertMovement(row);
        }
    }
    // Ends at 42, the stock given to the first product. It carries neither user nor invoice,
    // unlike the sales.
    StockMovementsCompanion purchase = StockMovementsCompanion::insert(ids[0], QStringLiteral("purchase"), 24, 18, 42);
    purchase.createdAt = now.addSecs(-1800);
    db.stockMovementsDao().insertMovement(purchase);
    StockMovementsCompanion reversal =
        StockMovementsCompanion::insert(ids[3], QStringLiteral("sale_reversal"), 1, 1, 2);
    reversal.createdAt = now.addSecs(-600);
    db.stockMovementsDao().insertMovement(reversal);
}

// Opens a new shop on every call. A given file is opened where it lies, not copied, and is never
// filled with samples; an empty path means a new database in the temporary folder.
AppContext& shop(bool withData, const QString& file = {}) {
    // Holds pointers, so growing the vector leaves the shops where they are and earlier context
    // references stay valid.
    static std::vector<std::unique_ptr<PanelShop>> kept;
    auto made = std::make_unique<PanelShop>();
    const QString path = file.isEmpty() ? made->folder.filePath(QStringLiteral("app_database.sqlite")) : file;
    made->db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(path));
    if (withData && file.isEmpty()) fill(*made->db);
    // Taken before made is moved into the list; the database itself does not move, so the captured
    // pointer stays good.
    AppDatabase* db = made->db.get();
    made->context.override(appDatabaseProvider, [db](AppContext&) { return AppContext::borrowed(*db); });
    AppScope::set(&made->context);
    kept.push_back(std::move(made));
    return kept.back()->context;
}

// Turns null by itself when the window deletes the panel, so a late ready check finds nothing
// instead of a dangling pointer.
QPointer<QWidget> shownPanel;

// Returns the concrete panel type so that a scene can go on to click its controls. The window must
// already have a layout.
template <class P>
P* panel(QWidget& window, bool withData, const QString& file = {}) {
    AppContext& context = shop(withData, file);
    context.read(generalSettingsProvider);
    auto* made = new P(reportsScreenDeps(context), &window);
    window.layout()->addWidget(made);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shownPanel = made;
    return made;
}

// Once the panel's export bar has had its say and no result is loading.
bool settled() {
    if (!shownPanel) return false;
    // A child of a hidden window is not visible either, so the answer means something only once
    // the window is shown.
    for (QWidget* loading : shownPanel->findChildren<QWidget*>(QStringLiteral("reportLoading")))
        if (loading->isVisible()) return false;
    return true;
}

}  // namespace

// Only lists the scenes; a shop is opened when a scene's build runs.
std::vector<Scene> reportPanelScenes() {
    std::vector<Scene> list;
    for (bool data : {true, false}) {
        const QString suffix = data ? QString() : QStringLiteral("-empty");
        const QString how = data ? QStringLiteral("over a small bakery") : QStringLiteral("over an empty shop");
        // The flag is captured by value because the lambda runs after the loop has ended.
        list.push_back({QStringLiteral("report:products") + suffix, QStringLiteral("the top sellers ") + how,
                        [data](QWidget& w) { panel<ProductsReportPanel>(w, data); }, settled});
        list.push_back({QStringLiteral("report:stock") + suffix, QStringLiteral("the stock report ") + how,
                        [data](QWidget& w) { panel<InventoryStockPanel>(w, data); }, settled});
        list.push_back({QStringLiteral("report:kardex") + suffix, QStringLiteral("the stock ledger ") + how,
                        [data](QWidget& w) { panel<KardexPanel>(w, data); }, settled});
        list.push_back({QStringLiteral("report:profit") + suffix, QStringLiteral("profit and margin ") + how,
                        [data](QWidget& w) { panel<ProfitPanel>(w, data); }, settled});
    }
    list.push_back({QStringLiteral("report:products-chosen"),
                    QStringLiteral("the sale lines of two chosen products, the picker open on \"pan\""),
                    [](QWidget& w) {
                        auto* p = panel<ProductsReportPanel>(w, true);
                        p->modeCard(ProductsReportMode::singleProduct)->click();
                        ProductMultiSearchField* picker = p->picker();
                        picker->input()->setText(QStringLiteral("pan"));
                        // A copy, so the second toggle still uses the product first found even if
                        // the first toggle changes the picker's list.
                        const std::vector<ProductModel> hits = picker->hits();
                        // With fewer than two hits nothing is chosen, and the scene still renders.
                        if (hits.size() >= 2) {
                            picker->toggleProduct(hits[0]);
                            picker->toggleProduct(hits[1]);
                        }
                    },
                    settled});
    list.push_back(
        {QStringLiteral("report:products-picker-empty"), QStringLiteral("the chosen-products mode with nothing chosen"),
         [](QWidget& w) { panel<ProductsReportPanel>(w, true)->modeCard(ProductsReportMode::singleProduct)->click(); },
         settled});
    list.push_back({QStringLiteral("report:stock-low"), QStringLiteral("the stock report, low stock only"),
                    [](QWidget& w) { panel<InventoryStockPanel>(w, true)->lowStockCard()->click(); }, settled});
    // The variable is read when the scene is built. If it is unset the path is empty, and shop()
    // falls back to the sample bakery.
    list.push_back({QStringLiteral("report:kardex-shop"),
                    QStringLiteral("the whole ledger of TOLVANO_SHOP_FILE, no dates set"),
                    [](QWidget& w) { panel<KardexPanel>(w, true, qEnvironmentVariable("TOLVANO_SHOP_FILE")); },
                    [] {
                        // Waits for a first card instead of using settled(). A ledger without
                        // movements never meets this, so the capture then waits for the time
                        // limit.
                        auto* kardex = qobject_cast<KardexPanel*>(shownPanel.data());
                        return kardex && kardex->cards()->count() > 0;
                    }});
    return list;
}
