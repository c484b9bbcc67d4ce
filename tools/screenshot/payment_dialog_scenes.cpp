// The payment dialog over a cart of 12,500, on the register scene of
// tests/support seeded into a fresh file in the temporary folder (its
// methods Efectivo, Tarjeta, Sinpe and a hidden "Crédito"), with credit
// sales on and a registered customer chosen for the sale.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/tables/billing/customer_rows.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"
#include "presentation/screens/widgets/ventas/payment/payment_input.h"
#include "presentation/utils/shell_colors.h"
#include "support/register_scene.h"

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Builds the register on the first call and hands back the same context afterwards. The database
// is seeded before the context is published and before any provider is read, so the providers
// start from rows that are already there. The context is kept until the process ends, which is why
// over() may capture it by reference.
AppContext& shop() {
    static AppContext* made = [] {
        auto* context = new AppContext;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-payment-scene.sqlite");
        // Removed before it is opened: the fixed customer and product ids below would clash with
        // the rows of an earlier run.
        QFile::remove(path);
        // Static, since the context borrows it and goes on using it after this lambda has
        // returned.
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        context->override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600), QStringLiteral("-"));
        CustomerModel customer;
        // The id is chosen here, so the same model serves for the stored row and for the sale's
        // selected customer without reading the row back.
        customer.id = 1700000000000;
        customer.name = QStringLiteral("Marta Solano Vargas");
        customer.customerType = QStringLiteral("regular");
        customer.createdAt = QDateTime::currentDateTime();
        database.customerDao().insertClient(customerCompanion(customer));
        AppScope::set(context);
        BillingSettingsNotifier& billing = context->read(billingSettingsProvider);
        // The settings come as a pointer that may be null, in which case nothing is saved. They
        // are const, so a copy is changed and handed to the notifier.
        if (const BillingSettingsModel* settings = billing.state().value()) {
            BillingSettingsModel on = *settings;
            on.enableCreditSales = true;
            on.autoPrint = true;
            billing.saveSettings(on);
        }
        CartNotifier& cart = context->read(cartProvider);
        // 3 x 1500 + 1 x 6500 + 2 x 750 = 4500 + 6500 + 1500 = 12,500, the total that the amounts
        // typed in the scenes are chosen against.
        const std::vector<std::tuple<qint64, const char*, double, qint64>> lines = {
            {501, "Pan baguette", 1500.0, 3}, {502, "Queque de zanahoria", 6500.0, 1}, {503, "Leche 1 L", 750.0, 2}};
        for (const auto& [id, name, price, quantity] : lines) {
            ProductsCompanion values = ProductsCompanion::insert(QString::fromUtf8(name), price);
            // The row and the cart's model share this id and the stock of 40, well above the
            // largest quantity of 3.
            values.id = id;
            values.stock = 40;
            database.productsDao().addProduct(values);
            ProductModel product;
            product.id = id;
            product.name = QString::fromUtf8(name);
            product.price = price;
            product.stock = 40;
            cart.addProductMultiple(product, quantity);
        }
        context->read(selectedCustomerProvider).set(customer);
        // Read for its effect alone: the provider is created now, so its methods can load during
        // the pause before the dialog opens.
        context->read(paymentMethodProvider);
        return context;
    }();
    return *made;
}

// A QPointer turns null when the dialog is destroyed, which both the stage step and ready() check.
QPointer<PaymentDialogContainer> shown;
// Set last, once the stage step has had time to show its effect.
bool staged = false;

// Replaces the text of whichever method's input is current, so a scene has to move to its method
// before typing. The insertion goes over a full selection, and the field's validator, if it has
// one, judges the result. `shown` must not be null.
void type(const QString& text) {
    QLineEdit* field = shown->content()->currentInput()->field();
    field->selectAll();
    field->insert(text);
}

// Opens the dialog over an empty page once the methods are there, then `stage`.
void over(QWidget& window, std::function<void()> stage) {
    auto* page = new QWidget(&window);
    page->setObjectName(QStringLiteral("MainContent"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#MainContent { background: %1; }").arg(look::surface(page).name()));
    window.layout()->addWidget(page);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    AppContext& context = shop();
    // Three pauses follow one another: 300 ms until the dialog opens, 400 ms until it is staged
    // and 400 ms more until `staged` is set. The scene is therefore ready after about 1.1 seconds
    // at the earliest.
    QTimer::singleShot(300, &window, [&window, &context, stage] {
        shown = openPaymentDialog(&window, ventasScreenDeps(context));
        QTimer::singleShot(400, &window, [stage] {
            if (shown && stage) stage();
            QTimer::singleShot(400, [] { staged = true; });
        });
    });
}

// Both are needed: `staged` is set even if the dialog has gone, and `shown` is set before the
// amounts are typed.
bool ready() { return staged && shown; }

}  // namespace

// The scenes share one cart and one dialog and differ only in the stage step. They all pass the
// same ready test, as the dialog on top says nothing about how far the staging has got.
std::vector<Scene> paymentDialogScenes() {
    std::vector<Scene> list;
    // 20000 against 12,500 leaves 7500 of change.
    list.push_back({QStringLiteral("payment:cash"), QStringLiteral("the payment dialog, cash handed over with change"),
                    [](QWidget& window) { over(window, [] { type(QStringLiteral("20000")); }); }, ready});
    list.push_back({QStringLiteral("payment:split"),
                    QStringLiteral("the payment dialog after a partial cash payment, on the card"),
                    [](QWidget& window) {
                        over(window, [] {
                            // Confirming 5000 in cash leaves 7500 to pay; moving on by one then
                            // lands on the next method, the card.
                            type(QStringLiteral("5000"));
                            shown->model().safeConfirm();
                            shown->model().navigate(+1);
                        });
                    },
                    ready});
    list.push_back({QStringLiteral("payment:credit"),
                    QStringLiteral("the credit panel with the sale's customer and an advance"),
                    [](QWidget& window) {
                        over(window, [] {
                            // Credit is selected first, because type() writes into the current
                            // input. The advance of 3000 leaves 9500 of the sale on credit.
                            shown->model().selectCredit();
                            type(QStringLiteral("3000"));
                        });
                    },
                    ready});
    list.push_back({QStringLiteral("payment:adjusted"),
                    QStringLiteral("the payment dialog capping an amount on the card"),
                    [](QWidget& window) {
                        over(window, [] {
                            // On the card before typing; 90000 is far above the 12,500 due, which
                            // is what sets off the capping.
                            shown->model().navigate(+1);
                            type(QStringLiteral("90000"));
                        });
                    },
                    ready});
    return list;
}
