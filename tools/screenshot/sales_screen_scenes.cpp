// The sales screen over a shop made for it in the temporary folder (the
// register scene of tests/support with its methods and an open register,
// and a bakery's products, some of them favourites): empty, with a cart and
// a chosen customer, with the search open, with the success message, and
// with the quantity dialog.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/ventas/ventas_screen.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "support/register_scene.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>

namespace {

// One product row. The texts are UTF-8, and a null barcode means the product has none.
struct Item {
    qint64 id;
    const char* name;
    double price;
    qint64 stock;
    const char* barcode;
    bool favourite;
};

// The scenes pick products by these ids: 101, 103, 106 and 107 go into the cart and 104 into the
// quantity dialog, so a changed id has to change there as well. The stocks range from 0 (106)
// through 2 (103) to 99 (108) so that the badges differ. Six names contain "pan", the text of the
// search scene: 101, 102, 106, 109, 110 and 111.
const Item kItems[] = {
    {101, "Pan baguette", 1500, 40, "7441001000101", true},
    {102, "Pan cuadrado integral", 2200, 6, "7441001000102", true},
    {103, "Queque de zanahoria", 6500, 2, nullptr, true},
    {104, "Empanada de pollo", 900, 25, "7441001000104", true},
    {105, "500", 500, 60, nullptr, true},
    {106, "Pan dulce de la casa con pasas y canela", 1200, 0, nullptr, true},
    {107, "Leche 1 L", 750, 18, "7441001000107", true},
    {108, "Café chorreado", 1000, 99, nullptr, true},
    {109, "Pan de yuca", 400, 12, nullptr, false},
    {110, "Pan con mantequilla", 650, 5, nullptr, false},
    {111, "Panqueques (3)", 1800, 9, nullptr, false},
};

// The shop is made on the first call and shared by the scenes after it. The context is never
// deleted, so the timers and screens that hold a reference to it stay valid.
AppContext& shop() {
    static AppContext* made = [] {
        auto* context = new AppContext;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-sales-screen-scene.sqlite");
        // A file left by an earlier run would already hold products 101 to 111, and the inserts
        // below give those same ids again. It has to go before the database opens the path.
        QFile::remove(path);
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        context->override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        // The time passed is three hours before the run: a run at 14:00 passes 11:00. The scene is
        // seeded before anything is read through the context.
        RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600), QStringLiteral("-"));
        for (const Item& item : kItems) {
            ProductsCompanion values = ProductsCompanion::insert(QString::fromUtf8(item.name), item.price);
            values.id = item.id;
            values.stock = item.stock;
            // Without a barcode the field is left untouched, rather than being set to a null
            // string.
            if (item.barcode) values.barcode = QString::fromUtf8(item.barcode);
            values.isFavorite = item.favourite;
            database.productsDao().addProduct(values);
        }
        AppScope::set(context);
        GeneralSettingsNotifier& general = context->read(generalSettingsProvider);
        // Without loaded settings the pointer is null and both switches stay as they were.
        // Otherwise a copy is changed and handed back whole, which keeps the other settings.
        if (const GeneralSettingsModel* settings = general.state().value()) {
            GeneralSettingsModel on = *settings;
            on.enableInventory = true;
            on.blockSaleWhenOutOfStock = true;
            general.updateSettings(on);
        }
        // Comes after the inserts, because productOf searches the list held by this provider and
        // not the database.
        context->read(productsProvider).loadProducts();
        return context;
    }();
    return *made;
}

// Searches the loaded products in order and returns a copy. An unknown id gives a default product
// and no error, so a mistyped id shows up as a blank line rather than a failure.
ProductModel productOf(qint64 id) {
    for (const ProductModel& product : shop().read(productsProvider).state())
        if (product.id == id) return product;
    return {};
}

// Null again once its window is gone, which also makes ready false.
QPointer<VentasScreen> shown;
bool staged = false;

// The screen in the window; `stage` once its start-up has emptied the cart.
void screen(QWidget& window, std::function<void(AppContext&)> stage) {
    AppContext& context = shop();
    // Cleared for each scene: a true left by the scene before would let this one be captured
    // before its stage has run.
    staged = false;
    shown = new VentasScreen(ventasScreenDeps(context), &window);
    window.layout()->addWidget(shown);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    // The stage runs after 300 ms and the flag is set 500 ms later, so the capture comes some 800
    // ms after the build at the earliest. The window is the outer timer's context, so no stage
    // runs on a window that is gone; the inner timer touches nothing but the static flag.
    QTimer::singleShot(300, &window, [&context, stage] {
        // The empty scene passes no stage, and calling an empty std::function would throw.
        if (stage) stage(context);
        QTimer::singleShot(500, [] { staged = true; });
    });
}

// Fills four lines: 3 x 1500, 1 x 6500, 2 x 1200 and 2 x 750, or 14900 at the prices of the table.
// It has to run as a stage, since the screen's start-up empties the cart.
void fillCart(AppContext& context) {
    CartNotifier& cart = context.read(cartProvider);
    cart.addProductMultiple(productOf(101), 3);
    cart.addProductMultiple(productOf(103), 1);
    cart.addProductMultiple(productOf(106), 2);
    cart.addProductMultiple(productOf(107), 2);
    // The customer exists in memory alone: it is set as the chosen one without being written to
    // the shop's database.
    CustomerModel customer;
    customer.id = 1700000000000;
    customer.name = QStringLiteral("Marta Solano Vargas");
    customer.customerType = QStringLiteral("regular");
    context.read(selectedCustomerProvider).set(customer);
}

bool ready() { return staged && shown; }

}  // namespace

std::vector<Scene> salesScreenScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("ventas:empty"), QStringLiteral("the sales screen with the favourites and no cart"),
                    [](QWidget& window) { screen(window, {}); }, ready});
    list.push_back({QStringLiteral("ventas:cart"), QStringLiteral("the sales screen with four lines and a customer"),
                    [](QWidget& window) { screen(window, fillCart); }, ready});
    list.push_back({QStringLiteral("ventas:search"),
                    QStringLiteral("the search open on \"pan\" with stock badges and the second row highlighted"),
                    [](QWidget& window) {
                        // The order matters: the query is set first, so that the key meets an open
                        // search and moves its highlight down from the first row.
                        screen(window, [](AppContext& context) {
                            fillCart(context);
                            context.read(searchQueryProvider).set(QStringLiteral("pan"));
                            // The event may live on the stack because sendEvent delivers it before
                            // returning and does not take ownership; postEvent would need one from
                            // the heap.
                            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                            if (QWidget* field = shown->findChild<QWidget*>(QStringLiteral("VentasSearchFocus")))
                                QCoreApplication::sendEvent(field, &down);
                        });
                    },
                    ready});
    list.push_back({QStringLiteral("ventas:success"), QStringLiteral("the top bar's pill after a stored sale"),
                    [](QWidget& window) {
                        // The message is set directly; no sale is stored for it, and the number is
                        // part of the text.
                        screen(window, [](AppContext& context) {
                            context.read(topMessageProvider).set(QStringLiteral("Venta #42 guardada correctamente"));
                        });
                    },
                    ready});
    list.push_back({QStringLiteral("ventas:quantity"), QStringLiteral("the quantity dialog over the sales screen"),
                    [](QWidget& window) {
                        // Product 104 is not among the cart's four lines, so the dialog opens for
                        // a product not yet added. By the time the stage runs, the dialog host
                        // made in screen is there.
                        screen(window, [](AppContext& context) {
                            fillCart(context);
                            showQuantityDialog(shown, ventasScreenDeps(context), productOf(104), {});
                        });
                    },
                    ready});
    return list;
}
