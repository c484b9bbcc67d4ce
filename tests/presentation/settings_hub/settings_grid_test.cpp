// The settings hub: how many columns the tiles take, which tiles the session
// locks, and what a tile and the footer open.

#include "presentation/screens/settings/settings_grid.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_state.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/elegant_setting_card.h"
#include "presentation/screens/settings/setting_item.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/screens/settings/settings_footer.h"
#include "presentation/screens/settings/settings_grid_choice.h"
#include "presentation/shell_fixture.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace std::chrono_literals;

namespace {

// The expected sizes can be worked out by hand. At 800x300, five columns of 142.4 with four gaps
// of 18 take 784, and two rows of 133 with one gap take 284, which leaves 16 in each direction. At
// 500x300 the gap is 12, so three columns and four rows take 484 by 284, again 16 short of the
// area.
TEST(SettingsGridChoice, TakesTheColumnsWhoseTilesHaveTheLargestSmallerSide) {
    struct Case {
        QSizeF area;
        int columns;
        double width, height;
        bool fits, compact, dense;
    };
    // In the first row the height follows the width, 222.4 * 1.05 = 233.52, although the area has
    // room for taller tiles. In the next two rows the area's height sets the limit instead, which
    // gives 133 and 62.
    const Case cases[] = {
        {{1200, 700}, 5, 222.4, 233.52, true, false, false},
        {{800, 300}, 5, 142.4, 133, true, true, false},
        {{500, 300}, 3, 460.0 / 3, 62, true, true, true},
        // No count gives tiles 140 wide: the fallback scrolls.
        {{300, 300}, 3, 0, 58, false, true, true},
        // Wide enough, too short for any count: every count ties, the fewest scroll.
        {{1200, 100}, 2, 583, 58, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
        const SettingsGridChoice choice = chooseSettingsGrid(c.area, 10);
        EXPECT_EQ(choice.columns, c.columns);
        // A width such as 460 / 3 has no exact binary form, so the sizes are compared with a
        // tolerance.
        EXPECT_NEAR(choice.tileWidth, c.width, 1e-9);
        EXPECT_NEAR(choice.tileHeight, c.height, 1e-9);
        EXPECT_EQ(choice.fits, c.fits);
        EXPECT_EQ(choice.compact(), c.compact);
        EXPECT_EQ(choice.dense(), c.dense);
    }
    EXPECT_EQ(chooseSettingsGrid({800, 300}, 10).gap, 18);
    EXPECT_EQ(chooseSettingsGrid({500, 300}, 10).gap, 12);
}

// Builds a signed-in state without the login. An empty name leaves the user unset, which stands
// for no session, and the keys are the permissions the tiles are locked by.
AuthState session(const QString& name, QStringList keys = {}, bool support = false) {
    AuthState state;
    if (!name.isEmpty()) {
        UserModel user;
        user.username = name;
        state.user = user;
    }
    state.permissions = std::move(keys);
    // The support session is a moment in time, so it is set ten minutes ahead to stay valid for
    // the whole test.
    if (support) state.supportSessionUntil = QDateTime::currentDateTime().addSecs(600);
    return state;
}

// Two rules meet here. The four keyed tiles open with their key, for an admin name in either case,
// or during a support session. The backup tile compares the name exactly, so "Admin" with a
// capital opens the keyed tiles but leaves the backup locked, and so does holding all four keys.
TEST(SettingItems, LocksFollowTheKeysAndTheBackupNeedsTheAccountNamedAdmin) {
    const QStringList titles = {"Ajustes Generales",   "Interfaz",  "Facturación", "Caja",     "Inventario", "Usuarios",
                                "Copias de seguridad", "App Móvil", "Soporte",     "Acerca de"};
    struct Case {
        const char* name;
        AuthState state;
        QStringList locked;
    };
    const QStringList keyed = {"Facturación", "Caja", "Inventario", "Usuarios", "Copias de seguridad"};
    const Case cases[] = {
        {"no session", session({}), keyed},
        {"a seller without keys", session("maria"), keyed},
        {"only the invoicing key",
         session("maria", {"configuracion.ver"}),
         {"Caja", "Inventario", "Usuarios", "Copias de seguridad"}},
        {"every key",
         session("maria", {"configuracion.ver", "caja.ver_cierres", "inventario.ajustar", "usuarios.ver"}),
         {"Copias de seguridad"}},
        {"admin", session("admin"), {}},
        {"Admin with a capital", session("Admin"), {"Copias de seguridad"}},
        {"a support session", session("maria", {}, true), {"Copias de seguridad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SettingItem> items = settingItems(c.state, [] {});
        QStringList shown, locked;
        for (const SettingItem& item : items) {
            shown << item.title;
            if (item.locked) locked << item.title;
            // Among the locked tiles, the users tile alone carries a message. The others are
            // locked silently, and an unlocked tile has no message either.
            EXPECT_EQ(item.lockMessage.has_value(), item.locked && item.title == QStringLiteral("Usuarios"));
            // Support has no route because it runs the action passed to settingItems(), here an
            // empty one.
            EXPECT_EQ(item.route.isEmpty(), item.title == QStringLiteral("Soporte"));
        }
        // Both lists are compared in display order, so moving a tile fails the test as well as
        // adding or locking one.
        EXPECT_EQ(shown, titles);
        EXPECT_EQ(locked, c.locked);
    }
}

// The hub in the real shell with a seller who may open the invoicing only.
class SettingsHubShell : public ::testing::Test {
protected:
    // The account must exist before the login, and the login must finish before the route changes,
    // because the tiles are locked by the session. The dialogs are closed in between so that none
    // opened on the way stays over the hub.
    SettingsHubShell() {
        shell.accounts.add("maria", "cajera1", true, {"configuracion.ver"});
        shell.start("/inicio");
        shell.advance(200ms);
        test_support::drive(shell.auth().login("maria", "cajera1"), shell.timers);
        shell.root->dialogs().closeAll();
        shell.root->router().go(QStringLiteral("/ajustes"));
        shell.settle();
    }
    SettingsGrid* grid() { return shell.find<SettingsGrid>("SettingsGrid"); }
    // Dereferences grid(), so a test asserts the grid first. The titles have accents, as in
    // "Facturación", and are therefore read as UTF-8.
    ElegantSettingCard* tile(const char* title) { return grid()->tile(QString::fromUtf8(title)); }

    ShellFixture shell;
};

TEST_F(SettingsHubShell, ALockedTileTellsWhyAndIgnoresTheTap) {
    ASSERT_TRUE(grid());
    ElegantSettingCard* users = tile("Usuarios");
    ASSERT_TRUE(users);
    EXPECT_TRUE(users->item().locked);
    EXPECT_EQ(users->toolTip(), QStringLiteral("Sin permisos para gestionar usuarios"));
    // The cash tile is locked for this seller too, but its item has no message, so its tooltip
    // stays empty.
    EXPECT_EQ(tile("Caja")->toolTip(), QString());
    EXPECT_EQ(users->cursor().shape(), Qt::ArrowCursor);
    users->click();
    shell.settle();
    // An unchanged path after settling shows that the tap started no navigation, not even a
    // delayed one.
    EXPECT_EQ(shell.path(), QStringLiteral("/ajustes"));
    EXPECT_FALSE(tile("Facturación")->item().locked);
    EXPECT_EQ(tile("Facturación")->cursor().shape(), Qt::PointingHandCursor);
}

// Covers both kinds of tile in one visit: support changes the chat state and keeps the path, then
// a tile with a route changes the path. The second tap comes without closing the chat, so an open
// chat must not hold the navigation back.
TEST_F(SettingsHubShell, SupportOpensTheChatWithoutLeavingAndATileGoesToItsPage) {
    ASSERT_TRUE(grid());
    tile("Soporte")->click();
    shell.settle();
    EXPECT_EQ(shell.context.read(supportChatProvider).state().mode, ChatWindowMode::open);
    EXPECT_EQ(shell.path(), QStringLiteral("/ajustes"));
    tile("Interfaz")->click();
    shell.settle();
    EXPECT_EQ(shell.path(), QStringLiteral("/ajustes/interfaz"));
    EXPECT_TRUE(shell.find<QWidget>("AppearanceSettingsScreen"));
}

TEST_F(SettingsHubShell, EachSettingsRouteShowsItsPageAndTheInvoicingPageItsSection) {
    struct Case {
        const char* route;
        const char* page;
    };
    // The billing route has to stay last, since the checks after the loop look at the page left on
    // screen. Its query names the section to open.
    const Case cases[] = {
        {"/ajustes", "SettingsScreen"},
        {"/ajustes/generales", "GeneralSettingsScreen"},
        {"/ajustes/caja", "CashSettingsScreen"},
        {"/ajustes/inventario", "InventorySettingsScreen"},
        {"/ajustes/facturacion?section=payment", "BillingSettingsScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        shell.root->router().go(QString::fromLatin1(c.route));
        shell.settle();
        EXPECT_TRUE(shell.find<QWidget>(c.page));
    }
    auto* billing = shell.find<BillingSettingsScreen>("BillingSettingsScreen");
    ASSERT_TRUE(billing);
    EXPECT_TRUE(billing->accordion().isOpen(BillingSettingsScreen::payment));
    // The general section must be closed, which tells a section chosen by the query from a page
    // that opens everything.
    EXPECT_FALSE(billing->accordion().isOpen(BillingSettingsScreen::general));
}

TEST_F(SettingsHubShell, TheFooterLeadsToTheAboutPage) {
    auto* footer = shell.find<SettingsFooter>("settingsFooter");
    ASSERT_TRUE(footer);
    footer->click();
    shell.settle();
    EXPECT_EQ(shell.path(), QStringLiteral("/ajustes/acerca-de"));
    EXPECT_TRUE(shell.find<QWidget>("AboutScreen"));
}

// The installed version as the test publishes it.
class NoServices final : public StartupSupportServices {
public:
    // Inert answers: an empty version, a report that does nothing and no update. They satisfy the
    // notifier's constructor, while the test supplies the states itself.
    QCoro::Task<AppVersionInfo> currentVersion() override { co_return AppVersionInfo{}; }
    QCoro::Task<void> reportVersion(QString) override { co_return; }
    QCoro::Task<std::optional<AvailableUpdate>> findUpdate() override { co_return std::nullopt; }
};

class SetVersion final : public VersionInfoNotifier {
public:
    explicit SetVersion(NoServices& services) : VersionInfoNotifier(services) {}
    // Passes the value straight to publish(), so a test can put the notifier in loading, data or
    // error in whatever order it needs.
    void set(AsyncValue<AppVersionInfo> value) { publish(std::move(value)); }
};

class SettingsFooterTest : public DatabaseFixture {};

// Walks the label through loading, data and error. The name and the dot are there throughout, and
// the "v" comes with the number, so nothing but the separator follows the name while the version
// is unknown.
TEST_F(SettingsFooterTest, TheVersionFollowsTheNameOnceKnown) {
    NoServices services;
    AppContext context;
    std::unique_ptr<AppDatabase> database = open();
    context.override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(*database); });
    // Filled by the factory below, which runs when the provider is first read. It doesn't own the
    // notifier, so the shared pointer the factory returns has to keep it alive.
    SetVersion* version = nullptr;
    context.override(appVersionInfoProvider, [&](AppContext&) {
        auto made = std::make_shared<SetVersion>(services);
        version = made.get();
        return made;
    });
    // Both overrides must be in place before this line. Building the footer is what reads the
    // version provider, and until then the pointer above is null.
    SettingsFooter footer(settingsPagesDeps(context));
    version->set(AsyncValue<AppVersionInfo>::loading());
    EXPECT_EQ(footer.label(), QStringLiteral("Tolvano POS · "));
    AppVersionInfo info;
    info.version = QStringLiteral("1.5.1");
    version->set(AsyncValue<AppVersionInfo>::data(info));
    EXPECT_EQ(footer.label(), QStringLiteral("Tolvano POS · v1.5.1"));
    // An error after a known version takes the number away again: the footer doesn't keep showing
    // 1.5.1.
    version->set(AsyncValue<AppVersionInfo>::error(QStringLiteral("sin datos")));
    EXPECT_EQ(footer.label(), QStringLiteral("Tolvano POS · "));
}

}  // namespace
