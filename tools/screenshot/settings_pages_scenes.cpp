// The settings hub and the general, appearance, invoicing, cash register and
// inventory pages, over a database of their own in the temporary folder, with
// a named business and two payment methods.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/appearance/appearance_settings_screen.h"
#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/cash/cash_settings_screen.h"
#include "presentation/screens/settings/general/general_settings_screen.h"
#include "presentation/screens/settings/inventory/inventory_settings_screen.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/utils/animation_speed.h"
#include "presentation/utils/shell_colors.h"

#include <QAbstractButton>
#include <QDir>
#include <QLayout>
#include <QPointer>

namespace {

// Builds the shared context on the first call and returns the same one afterwards. The scene
// builders below all go through it, so a page sees whatever settings an earlier scene in the same
// process has stored. Context and database live on after the call, because the pages shown later
// work with dependencies made from them.
AppContext& pages() {
    static AppContext* made = [] {
        auto* context = new AppContext;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-settings-pages-scenes");
        // The folder is cleared before the database opens in it, so a run starts from an empty
        // store and a payment method left by an earlier run is not there twice.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Static, because the override below lends the context a reference instead of giving it
        // the database. The database has to outlive the reads made through that reference.
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        context->override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        AppScope::set(context);
        // The override has to be in place before this first read, so that the settings and payment
        // methods come from the temporary database.
        GeneralSettingsNotifier& settings = context->read(generalSettingsProvider);
        settings.updateBusinessName(QStringLiteral("Panadería La Espiga"));
        settings.updateBusinessEmail(QStringLiteral("ventas@laespiga.cr"));
        settings.updateEnableInventory(true);
        settings.updateLowStockAlertThreshold(5);
        PaymentMethodNotifier& methods = context->read(paymentMethodProvider);
        PaymentMethodModel sinpe;
        sinpe.name = QStringLiteral("Sinpe Móvil");
        methods.addMethod(sinpe);
        // Transitions end at once, so the capture shows where they lead.
        AnimationSpeed::setFactor(0);
        return context;
    }();
    return *made;
}

// The page placed last, for clickedOpen(). It turns null by itself when the page is destroyed with
// its window.
QPointer<QWidget> shown;

// Puts a page into the window, adds a dialog host and a toast as children of that window, and
// returns the page with its own type, so that a builder can go on to open a card on it. The window
// must already have a layout.
template <class Page>
Page* show(QWidget& window, Page* page) {
    page->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the colour on the page and off its children, so the page must have its
    // object name by now. The colour is worked out once, here.
    page->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(page->objectName(), look::surface(page).name()));
    window.layout()->addWidget(page);
    auto* host = new DialogHost(nullptr, &window);
    // The host is not in the layout, so it is given the window's size by hand.
    host->resize(window.size());
    new Toast(&window);
    shown = page;
    return page;
}

// Presses `button` once it is there; ready once its dialog is open.
bool clickedOpen(const char* button) {
    // This check also acts. The call that clicks still answers false, and a later call finds the
    // dialog counted by the host. Looking at the host first avoids another click once the dialog
    // is up.
    if (!shown) return false;
    auto* host = shown->window()->findChild<DialogHost*>();
    if (host && host->count() > 0) return true;
    if (auto* press = shown->findChild<QAbstractButton*>(QLatin1String(button))) press->click();
    return false;
}

}  // namespace

// Only describes the scenes: pages() and its database come into being when the first builder runs,
// not when the list is made.
std::vector<Scene> settingsPagesScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("settings-pages:hub"), QStringLiteral("the hub page without a session"),
                    [](QWidget& window) { show(window, new SettingsScreen(settingsPagesDeps(pages()))); }});
    list.push_back({QStringLiteral("settings-pages:general"), QStringLiteral("the general settings page, filled"),
                    [](QWidget& window) { show(window, new GeneralSettingsScreen(settingsPagesDeps(pages()))); }});
    list.push_back({QStringLiteral("settings-pages:appearance"),
                    QStringLiteral("the appearance page in dark mode with the mint style"), [](QWidget& window) {
                        // The theme is set before the page is built, because show() works out the
                        // surface colour once. Both settings stay in the shared context for scenes
                        // built later in the same process.
                        GeneralSettingsNotifier& settings = pages().read(generalSettingsProvider);
                        settings.updateThemeMode(QStringLiteral("dark"));
                        settings.updateThemeStyleId(QStringLiteral("purpura_menta"));
                        show(window, new AppearanceSettingsScreen(settingsPagesDeps(pages())));
                    }});
    list.push_back(
        {QStringLiteral("settings-pages:billing"), QStringLiteral("the invoicing page, every card closed"),
         [](QWidget& window) { show(window, new BillingSettingsScreen(settingsPagesDeps(pages()), std::nullopt)); }});
    list.push_back({QStringLiteral("settings-pages:billing-payment"),
                    QStringLiteral("the invoicing page opened on its payment card"), [](QWidget& window) {
                        // The second argument names the card to start on; the other invoicing
                        // scenes pass std::nullopt and start with none.
                        show(window, new BillingSettingsScreen(settingsPagesDeps(pages()), QStringLiteral("payment")));
                    }});
    list.push_back({QStringLiteral("settings-pages:billing-general"),
                    QStringLiteral("the invoicing page with the quantity dialog card open"), [](QWidget& window) {
                        auto* page = show(window, new BillingSettingsScreen(settingsPagesDeps(pages()), std::nullopt));
                        page->accordion().open(BillingSettingsScreen::general);
                    }});
    // Built like the scene with the cards closed; the ready check then clicks the design card and
    // passes once the dialog is open.
    list.push_back(
        {QStringLiteral("settings-pages:billing-design"), QStringLiteral("the invoicing page's design editor dialog"),
         [](QWidget& window) { show(window, new BillingSettingsScreen(settingsPagesDeps(pages()), std::nullopt)); },
         [] { return clickedOpen("billingDesignCard"); }});
    list.push_back({QStringLiteral("settings-pages:cash"), QStringLiteral("the cash register page, every card closed"),
                    [](QWidget& window) { show(window, new CashSettingsScreen(settingsPagesDeps(pages()))); }});
    list.push_back({QStringLiteral("settings-pages:cash-extra"),
                    QStringLiteral("the cash register page with the extra features open"), [](QWidget& window) {
                        auto* page = show(window, new CashSettingsScreen(settingsPagesDeps(pages())));
                        page->accordion().open(CashSettingsScreen::extra);
                    }});
    list.push_back({QStringLiteral("settings-pages:inventory"),
                    QStringLiteral("the inventory page with its general options open"), [](QWidget& window) {
                        auto* page = show(window, new InventorySettingsScreen(settingsPagesDeps(pages())));
                        page->accordion().open(InventorySettingsScreen::general);
                    }});
    return list;
}
