// The register day: the dashboard header in its states (over the register
// scene of tests/support, seeded into a fresh file in the temporary folder),
// the opening dialog, and the register page wide, narrow and while closing.

#include "scenes.h"

#include "core/password_hasher.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "presentation/screens/widgets/home/dashboard_header.h"
#include "presentation/screens/widgets/home/opening_amount_dialog.h"
#include "support/register_scene.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace {

// Pictures the register day by seeding one shop in a chosen state and logging a user in before the
// page is built. The first use of the shop fixes its state for the whole process, so scenes of
// different days need separate runs. Logging in goes on in the background, and the ready checks
// wait until a user is present. The password here is the one given to the seeded users and to the
// admin, which lets each scene log in under any of those names.
constexpr const char* kPassword = "246810";

// The states differ in what is left open after seeding. noRegister closes the shifts and the
// register; shiftsOnNoneOpen closes only the shifts; the other two leave the seed open. The two
// names with shiftsOn also turn the shift setting on.
enum class Day { noRegister, open, shiftsOnNoneOpen, shiftsOn };

struct DayShop {
    AppContext context;
    RegisterScene scene;
    // Held here because the provider override only borrows it. A scene sets the count directly,
    // with no need for products that are really low on stock.
    StateHolder<AsyncValue<std::optional<int>>> lowStock{AsyncValue<std::optional<int>>::data(std::nullopt)};
    // Empty until the first login. It keeps the running login with the shop, since nothing here
    // waits for it.
    std::optional<QCoro::Task<void>> login;
};

// The day counts only on the first call; later calls return the same shop whatever they pass. A
// scene's build step and its ready check must therefore name the same day.
DayShop& shop(Day day) {
    static DayShop* made = [day] {
        auto* s = new DayShop;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-register-day-scene.sqlite");
        // Removes the file of the previous run before the database opens it, so seeding starts on
        // empty tables.
        QFile::remove(path);
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        s->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        s->context.override(lowStockAlertCountProvider, [s](AppContext&) { return AppContext::borrowed(s->lowStock); });
        // Takes a moment three hours back, 3 * 3600 seconds, so that the day looks under way, and
        // the hash of the same password that logIn uses.
        s->scene = RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600),
                                       PasswordHasher::hash(QString::fromLatin1(kPassword)));
        // Closes shifts by SQL instead of going through a real closing, which would need a user
        // and counted amounts. There is no WHERE clause, so it applies to every shift. The last
        // argument names the table that was changed.
        if (day == Day::noRegister || day == Day::shiftsOnNoneOpen)
            database.connection().execute(QStringLiteral("UPDATE work_shifts SET status = 'closed'"), {},
                                          {QStringLiteral("work_shifts")});
        if (day == Day::noRegister)
            database.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"), {},
                                          {QStringLiteral("fiscal_closures")});
        if (day == Day::open) {
            // Earlier days, for the list of the latest closures.
            const QStringList balances = {QStringLiteral("ok"), QStringLiteral("faltante"), QStringLiteral("sobrante")};
            // Runs from the oldest to the newest day. For back = 3 the closure ended three days
            // ago, began ten hours before that, and takes balances[2], "sobrante"; back = 1 takes
            // balances[0], "ok".
            for (int back = 3; back >= 1; --back) {
                FiscalClosuresCompanion closed = FiscalClosuresCompanion::insert(
                    QDateTime::currentDateTime().addDays(-back).addSecs(-10 * 3600), QStringLiteral("closed"));
                closed.endDateTime = QDateTime::currentDateTime().addDays(-back);
                closed.balanceStatus = balances[back - 1];
                database.fiscalClosures().insert(closed);
            }
        }
        AppScope::set(&s->context);
        (void)s->context.read(generalSettingsProvider)
            .updateEnableShifts(day == Day::shiftsOn || day == Day::shiftsOnNoneOpen);
        // The admin gets the password in a step of its own, in plain form, so that logIn works for
        // "admin" as it does for the seeded sellers.
        s->context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
        return s;
    }();
    return *made;
}

bool loggedIn(Day day) { return shop(day).context.read(authProvider).state().user.has_value(); }

// Returns before the login is done, so a page built right after it may still start without a user.
// A second call replaces the stored task.
void logIn(Day day, const QString& name) {
    DayShop& s = shop(day);
    s.login.emplace(s.context.read(authProvider).login(name, QString::fromLatin1(kPassword)));
}

// Called after the page is in the layout, so the dialog host and the toast are created later and
// lie above it.
void host(QWidget& window) {
    new DialogHost(nullptr, &window);
    new Toast(&window);
}

void dashboard(QWidget& window, Day day, const QString& user, std::optional<int> lowStock = std::nullopt) {
    DayShop& s = shop(day);
    // Set on each call, also when no count is given, so a number from an earlier scene doesn't
    // stay in the header.
    s.lowStock.set(AsyncValue<std::optional<int>>::data(lowStock));
    logIn(day, user);
    // The window has its layout already: the header sits in a page of its own.
    auto* page = new QWidget(&window);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(new DashboardHeader(homeScreenDeps(s.context), page));
    // Keeps the header at its natural height at the top, with the rest of the page left empty
    // below it.
    column->addStretch();
    window.layout()->addWidget(page);
    host(window);
}

// The window's size isn't set here, so the wide and narrow scenes differ in this code only by day
// and user.
void registerPage(QWidget& window, Day day, const QString& user, bool closing) {
    DayShop& s = shop(day);
    logIn(day, user);
    window.layout()->addWidget(new FiscalClosureScreen(registerScreenDeps(s.context), &window));
    host(window);
    // Only raises the flag that a closing would raise; no closing is run, so the page stays in
    // that state for the picture.
    if (closing) s.context.read(isGlobalClosingInProgressProvider).set(true);
}

}  // namespace

std::vector<Scene> registerDayScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("day:dashboard-closed"), QStringLiteral("the dashboard with no register open"),
                    [](QWidget& window) { dashboard(window, Day::noRegister, QStringLiteral("admin")); },
                    [] { return loggedIn(Day::noRegister); }});
    // Same shop as the closed dashboard; only the user differs, so the change in the header comes
    // from what that user may do.
    list.push_back({QStringLiteral("day:dashboard-locked-open"),
                    QStringLiteral("no register open, for a seller without the key to open it"),
                    [](QWidget& window) { dashboard(window, Day::noRegister, QStringLiteral("ana")); },
                    [] { return loggedIn(Day::noRegister); }});
    // The only scene that passes a low-stock count, 3; the others leave it unset.
    list.push_back({QStringLiteral("day:dashboard-ready"),
                    QStringLiteral("the open register with a low-stock banner and the bell"),
                    [](QWidget& window) { dashboard(window, Day::open, QStringLiteral("admin"), 3); },
                    [] { return loggedIn(Day::open); }});
    list.push_back({QStringLiteral("day:dashboard-inactive"), QStringLiteral("shifts on and none open"),
                    [](QWidget& window) { dashboard(window, Day::shiftsOnNoneOpen, QStringLiteral("admin")); },
                    [] { return loggedIn(Day::shiftsOnNoneOpen); }});
    list.push_back({QStringLiteral("day:dashboard-foreign"), QStringLiteral("another user's shift is open"),
                    [](QWidget& window) { dashboard(window, Day::shiftsOn, QStringLiteral("admin")); },
                    [] { return loggedIn(Day::shiftsOn); }});
    list.push_back({QStringLiteral("day:opening"), QStringLiteral("the opening amount dialog"),
                    [](QWidget& window) {
                        dashboard(window, Day::noRegister, QStringLiteral("admin"));
                        // A delay of 0 runs the step once control is back in the event loop, after
                        // the build step has ended. With the window as context object the call is
                        // dropped if the window is gone, which keeps the captured reference valid.
                        QTimer::singleShot(0, &window, [&window] {
                            OpeningAmountDialog::show(&window, homeScreenDeps(shop(Day::noRegister).context));
                        });
                    },
                    [] { return loggedIn(Day::noRegister); }});
    list.push_back({QStringLiteral("day:register-wide"),
                    QStringLiteral("the register page, wide, with the latest closures"),
                    [](QWidget& window) { registerPage(window, Day::open, QStringLiteral("admin"), false); },
                    [] { return loggedIn(Day::open); }});
    list.push_back({QStringLiteral("day:register-narrow"), QStringLiteral("the register page, narrow, a shift view"),
                    [](QWidget& window) { registerPage(window, Day::shiftsOn, QStringLiteral("beto"), false); },
                    [] { return loggedIn(Day::shiftsOn); }});
    list.push_back({QStringLiteral("day:register-closing"), QStringLiteral("the register page while a closing runs"),
                    [](QWidget& window) { registerPage(window, Day::open, QStringLiteral("admin"), true); },
                    [] { return loggedIn(Day::open); }});
    return list;
}
