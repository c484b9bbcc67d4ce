// The settings hub, the appearance and about pages, and the payment-method
// and cash sections, over a database of their own in the temporary folder,
// with a seller logged in who lacks some rights, a newer release published and
// a few release notes.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/users_dao_providers.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/providers/users/permission_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/settings/about/about_screen.h"
#include "presentation/screens/settings/appearance/appearance_settings_screen.h"
#include "presentation/screens/settings/billing/billing_payment_methods_section.h"
#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/cash/cash_settings_screen.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_grid.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/utils/shell_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPointer>

namespace {

// The published release the about page compares with.
class SceneRelease final : public LatestReleaseNotifier {
public:
    // Publishes its release while it is being constructed, so a page finds it on the first read
    // and nothing has to be fetched. Its version, 1.6.0, is above the 1.5.1 that the hub gives the
    // app, which makes it count as newer. The base gets a service with an empty update
    // configuration.
    explicit SceneRelease(AppVersionService& quiet) : LatestReleaseNotifier(quiet) {
        LatestRelease release;
        release.version = QStringLiteral("1.6.0");
        release.releasedAt = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        release.downloadUrl = QStringLiteral("https://tolvano.example/TolvanoPOS_1.6.0.exe");
        publish(AsyncValue<std::optional<LatestRelease>>::data(release));
    }
};

// What the scenes share: the context, and a flag that follows the login so that readiness can be
// polled.
struct Hub {
    AppContext context;
    bool loggedIn = false;
};

// Written to the notes file as it stands. The first entry is the version the hub gives the app,
// 1.5.1, and the rest are earlier. The entries differ on purpose: the last has no date, and the
// numbers of highlights are three, two, one and four.
const char* kNotes = R"({"releases": [
  {"version": "1.5.1", "date": "2026-12-01", "highlights": [
    "Actualizaciones verificadas antes de instalarse, con la firma del instalador comprobada en cada descarga.",
    "Los métodos de pago se pueden desactivar sin borrarlos.",
    "Nueva página de apariencia con siete estilos de color."]},
  {"version": "1.5.0", "date": "2026-11-02", "highlights": ["Respaldo automático al cerrar caja.", "Reportes en PDF."]},
  {"version": "1.4.2", "date": "2026-09-15", "highlights": ["Correcciones en el cierre de turno."]},
  {"version": "1.4.0", "highlights": ["Planilla con vales y abonos.", "Tiempo extra.", "Deducciones.", "Historial."]}
]})";

// Made on the first call and never deleted, so the pages and the login's closure can keep pointing
// to it. The order inside counts: the folder, then the database and the overrides, then the user
// with its rights, and the login last.
Hub& hub() {
    static Hub* made = [] {
        auto* h = new Hub;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-settings-hub-scenes");
        // Clears the whole folder of an earlier run, so the seller and the payment methods are not
        // added to a database that already has them. It has to happen before the database opens
        // its file there.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        h->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        QFile notes(folder + QStringLiteral("/release_notes.json"));
        if (notes.open(QIODevice::WriteOnly)) notes.write(kNotes);
        // Closing writes out what is still buffered, so the version service finds the complete
        // notes when it opens the file by name.
        notes.close();
        // The initialiser runs at once, while `notes` is still alive, and takes just its file name
        // as a string. The callbacks set inside capture nothing, so they may be called long after
        // this function has returned. Static, since the context borrows the service.
        static AppVersionService versions([&] {
            AppVersionService::Setup setup;
            setup.version = QStringLiteral("1.5.1");
            setup.build = QStringLiteral("412");
            setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
            setup.releaseNotesPath = notes.fileName();
            setup.config = [] {
                UpdateConfig config;
                config.webHost = QStringLiteral("https://tolvano.example");
                return config;
            };
            return setup;
        }());
        // A second service with an empty update configuration, made solely for the base of
        // SceneRelease, so the scene's release does not go through the one the pages show.
        static AppVersionService quiet([] {
            AppVersionService::Setup setup;
            setup.config = [] { return UpdateConfig{}; };
            return setup;
        }());
        h->context.override(appVersionServiceProvider, [](AppContext&) { return AppContext::borrowed(versions); });
        // Unlike the borrowed objects above, the notifier is made when the provider asks for it,
        // and is shared with the context. `quiet` is static and needs no capture.
        h->context.override(latestPublishedReleaseProvider,
                            [](AppContext&) { return std::make_shared<SceneRelease>(quiet); });
        AppScope::set(&h->context);
        // A seller who may see the register and the inventory, not the
        // invoicing nor the users.
        UserModel seller;
        // The login below repeats this name and password, so they have to be changed together.
        seller.username = QStringLiteral("maria");
        seller.passwordHash = QStringLiteral("246810");
        const qint64 id = h->context.read(userRepositoryProvider).createUser(seller);
        std::vector<qint64> keys;
        // The ids are given out by the database, so the two rights are found by their keys. A key
        // that no longer exists is passed over without an error, and the seller then has one right
        // fewer.
        for (const PermissionData& permission : h->context.read(permissionDaoProvider).getAllPermissions())
            if (permission.key == QLatin1String("caja.ver_cierres") ||
                permission.key == QLatin1String("inventario.ajustar"))
                keys.push_back(permission.id);
        h->context.read(userPermissionRepositoryProvider).assignPermissions(id, keys);
        // Comes after the user has been created, so that the loaded list contains the seller.
        h->context.read(userProvider).loadUsers();
        AuthNotifier& auth = h->context.read(authProvider);
        // Connected before the login starts; otherwise a login that finishes at once would change
        // the state unseen and the flag would stay false. The flag copies the state at each
        // change, so a logout would clear it again.
        QObject::connect(&auth, &NotifierBase::changed, &auth,
                         [h, &auth] { h->loggedIn = auth.state().user.has_value(); });
        // The coroutine starts with the call and runs on after its task object is gone. The login
        // may therefore finish after hub() has returned, which is why the scenes poll the flag
        // instead of assuming it.
        QCoro::Task<void> login = auth.login(QStringLiteral("maria"), QStringLiteral("246810"));
        (void)login;
        PaymentMethodNotifier& methods = h->context.read(paymentMethodProvider);
        (void)methods;
        return h;
    }();
    return *made;
}

// `page` in the window, over the page colour, with a dialog host and a toast.
template <class Page>
Page* show(QWidget& window, Page* page) {
    // Needed because the pages are subclasses of QWidget, which do not paint a style sheet's
    // background by themselves.
    page->setAttribute(Qt::WA_StyledBackground);
    // The rule finds the page by its object name, so the page must have set one in its
    // constructor; without it the selector matches nothing.
    page->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(page->objectName(), look::surface(page).name()));
    window.layout()->addWidget(page);
    auto* host = new DialogHost(nullptr, &window);
    // The window has its size already but is not shown yet, so the host is given that size by
    // hand.
    host->resize(window.size());
    new Toast(&window);
    return page;
}

// Two scenes call this on the same database, so the flag lets the methods in once per run;
// otherwise building both scenes would list each of them twice.
void addMethods() {
    PaymentMethodNotifier& methods = hub().context.read(paymentMethodProvider);
    static bool added = false;
    if (added) return;
    added = true;
    PaymentMethodModel sinpe;
    sinpe.name = QStringLiteral("Sinpe Móvil");
    methods.addMethod(sinpe);
    PaymentMethodModel dollars;
    dollars.name = QStringLiteral("Dólares");
    dollars.acceptsChange = true;
    // The one inactive method, so the page shows both states side by side.
    dollars.isActive = false;
    methods.addMethod(dollars);
}

bool ready() { return hub().loggedIn; }

// The page of the scene, for the button its readiness presses.
QPointer<QWidget> shown;

// Presses `button` once it is there; ready once its dialog is open.
bool clickedOpen(const char* button) {
    // Called again and again until it returns true. The first call with a page finds no dialog,
    // presses the button and returns false; a later one sees the open dialog and returns true.
    if (!shown) return false;
    // The host is a child of the window and not of the page, so the search starts from the window.
    auto* host = shown->window()->findChild<DialogHost*>();
    // Tested before the press, so an open dialog is not followed by a second one. While none is
    // open, each poll presses again, which also covers a button that appears late.
    if (host && host->count() > 0) return true;
    if (auto* press = shown->findChild<QAbstractButton*>(QLatin1String(button))) press->click();
    return false;
}

}  // namespace

std::vector<Scene> settingsHubScenes() {
    std::vector<Scene> list;
    // This scene and the grid wait for the login, since what they show depends on the seller's
    // rights.
    list.push_back({QStringLiteral("settings:hub"),
                    QStringLiteral("the settings hub with a seller lacking the invoicing and users rights"),
                    [](QWidget& window) { show(window, new SettingsScreen(settingsPagesDeps(hub().context))); },
                    ready});
    list.push_back({QStringLiteral("settings:grid"), QStringLiteral("the settings grid alone, filling the window"),
                    [](QWidget& window) { show(window, new SettingsGrid(settingsPagesDeps(hub().context))); }, ready});
    list.push_back(
        {QStringLiteral("settings:appearance"), QStringLiteral("the appearance page with the defaults"),
         [](QWidget& window) { show(window, new AppearanceSettingsScreen(settingsPagesDeps(hub().context))); }});
    list.push_back({QStringLiteral("settings:about"),
                    QStringLiteral("the about page with a newer release published and earlier notes"),
                    [](QWidget& window) { show(window, new AboutScreen(aboutScreenDeps(hub().context))); }});
    // The page is kept in `shown` because the readiness test gets no arguments and has to find the
    // button in it.
    list.push_back({QStringLiteral("settings:about-notes"), QStringLiteral("the about page's release-notes dialog"),
                    [](QWidget& window) { shown = show(window, new AboutScreen(aboutScreenDeps(hub().context))); },
                    [] { return clickedOpen("releaseNotesSee"); }});
    list.push_back(
        {QStringLiteral("settings:billing"),
         QStringLiteral("the invoicing page with its payment methods open, one inactive"), [](QWidget& window) {
             // Added before the page is built, so that its list has both methods from the start.
             addMethods();
             show(window, new BillingSettingsScreen(settingsPagesDeps(hub().context), QStringLiteral("payment")));
         }});
    list.push_back({QStringLiteral("settings:payment-dialog"), QStringLiteral("the dialog that adds a payment method"),
                    [](QWidget& window) {
                        addMethods();
                        shown = show(window, new BillingSettingsScreen(settingsPagesDeps(hub().context),
                                                                       QStringLiteral("payment")));
                    },
                    [] { return clickedOpen("addPaymentMethod"); }});
    list.push_back({QStringLiteral("settings:cash"),
                    QStringLiteral("the cash page, its general options open with the visibility ticks"),
                    [](QWidget& window) {
                        // The two switches are set before the page reads them. They are stored in
                        // the shared context, so scenes built later in the same run find them on
                        // as well.
                        GeneralSettingsNotifier& settings = hub().context.read(generalSettingsProvider);
                        settings.updateShowCurrentSaleData(true);
                        settings.updateHideCashInClosing(true);
                        auto* page = show(window, new CashSettingsScreen(settingsPagesDeps(hub().context)));
                        // show returns the page under its own type, which is what makes its
                        // accordion reachable here. The section is opened after the page has
                        // joined the window.
                        page->accordion().open(CashSettingsScreen::general);
                    }});
    return list;
}
