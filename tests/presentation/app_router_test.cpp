/*
 * Sends locations through the router and checks both what it says (location, route chain, covered
 * pages) and what the view shows, with pages recognised by object name. Most tests use a
 * RootFixture holding a fixed set of permission keys; the last one runs a bare router over the
 * same routes. Refused pages leave a label in the fixture's access object, which is how the tests
 * see that an administrator session was offered. Calls made on the router itself are followed by
 * settle() before the page is read.
 */
#include "root_fixture.h"

#include "config/navigation/navigation_pages.h"
#include "infrastructure/database/seeds/default_permissions.h"
#include "presentation/app_routes.h"
#include "presentation/pages/placeholder_page.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <QPointer>
#include <QSignalSpy>

namespace {

// Given to the fixture where a test is about navigation and not refusal. A single key is enough
// for a page that accepts several.
const QStringList kAllGatedKeys = {QStringLiteral("productos.editar"), QStringLiteral("clientes.agregar"),
                                   QStringLiteral("empleados.crear"),  QStringLiteral("caja.abrir"),
                                   QStringLiteral("reportes.ver"),     QStringLiteral("usuarios.ver"),
                                   QStringLiteral("inventario.ver")};

// Null when the page is not a placeholder; the table test below then skips the argument check.
PlaceholderPage* placeholder(QWidget* page) { return qobject_cast<PlaceholderPage*>(page); }

}  // namespace

// An empty location and "/" both become /splash, while a real location is kept as handed over. The
// splash stands outside the shell, so no shell layout exists yet.
TEST(AppRouter, StartsOnTheSplashForTheDefaultRoute) {
    for (const char* handed : {"", "/"}) {
        RootFixture f(kAllGatedKeys, QString::fromLatin1(handed));
        EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/splash"));
        EXPECT_EQ(f.page()->objectName(), QStringLiteral("SplashScreen"));
        EXPECT_EQ(f.root->routerView().shellLayout(), nullptr);
    }
    EXPECT_EQ(AppRouter::initialLocation(QStringLiteral("/productos")), QStringLiteral("/productos"));
}

TEST(AppRouter, LocationsBuildTheirPagesWithTheirArguments) {
    struct Case {
        const char* location;
        const char* screen;
        std::optional<QString> argument;
        bool inShell;
        // How many nested routes matched: /caja/hoy gives 2, the parent /caja and the page itself,
        // and an unknown location gives 0.
        int chain;
    };
    // Besides plain paths, the table holds a trailing slash that is ignored and a percent-encoded
    // query, where ca%C3%B1a%20dulce must arrive as "caña dulce".
    const Case cases[] = {
        {"/inicio", "HomeScreen", std::nullopt, true, 1},
        {"/reports?report=kardex", "ReportsHubScreen", QStringLiteral("kardex"), true, 1},
        {"/reports", "ReportsHubScreen", std::nullopt, true, 1},
        {"/reports?report=ca%C3%B1a%20dulce", "ReportsHubScreen", QStringLiteral("caña dulce"), true, 1},
        {"/ajustes/facturacion?section=payment", "BillingSettingsScreen", QStringLiteral("payment"), true, 2},
        {"/ajustes/facturacion", "BillingSettingsScreen", std::nullopt, true, 2},
        {"/planilla/vales", "EmployeesDebtScreen", std::nullopt, true, 2},
        {"/caja/hoy", "FiscalClosureScreen", std::nullopt, true, 2},
        {"/caja/cierres-anteriores", "FiscalClosurePreviousScreen", std::nullopt, true, 2},
        {"/productos/", "ProductsScreen", std::nullopt, true, 1},
        {"/ventas", "VentasScreen", std::nullopt, false, 1},
        {"/no-existe", "routeNotFound", std::nullopt, false, 0},
    };
    // One fixture serves the whole table, so every case also tests leaving the page before it, in
    // and out of the shell.
    RootFixture f(kAllGatedKeys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        f.go(QString::fromUtf8(c.location));
        ASSERT_NE(f.page(), nullptr);
        EXPECT_EQ(f.page()->objectName(), QString::fromLatin1(c.screen));
        if (auto* p = placeholder(f.page())) {
            EXPECT_EQ(p->argument(), c.argument);
        }
        EXPECT_EQ(f.root->router().current().inShell(), c.inShell);
        // The router's idea of being in the shell and the layout actually built have to agree.
        EXPECT_EQ(f.root->routerView().shellLayout() != nullptr, c.inShell);
        EXPECT_EQ(int(f.root->router().current().chain.size()), c.chain);
        EXPECT_EQ(f.page()->isVisible(), true);
    }
}

TEST(AppRouter, BackFromANestedPageShowsTheParentKeptUnderIt) {
    RootFixture f(kAllGatedKeys);
    // /caja/hoy and its parent carry the same object name, so the name cannot tell them apart; the
    // visibility and pointer checks below do.
    for (auto [child, parentScreen] :
         {std::pair{"/planilla/vales", "EmployeesScreen"}, std::pair{"/caja/hoy", "FiscalClosureScreen"}}) {
        SCOPED_TRACE(child);
        f.go(QString::fromLatin1(child));
        // Going straight to a child builds its parent too: entry 0 is the hidden parent, and the
        // child lies over it.
        const QList<QWidget*> pages = f.root->routerView().shellPages();
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0]->objectName(), QString::fromLatin1(parentScreen));
        EXPECT_FALSE(pages[0]->isVisible());
        ASSERT_TRUE(f.root->router().canGoBack());
        // Nothing was pushed here, so back() climbs to the parent. After that there is neither a
        // covered page nor a parent left, and canGoBack() turns false.
        f.root->router().back();
        RootFixture::settle();
        EXPECT_EQ(f.page(), pages[0]);  // the same page, not a new one
        EXPECT_FALSE(f.root->router().canGoBack());
    }
}

TEST(AppRouter, APushedPageComesBackToThePageItCovered) {
    RootFixture f(kAllGatedKeys);
    f.go(QStringLiteral("/productos"));
    // A QPointer turns null when its widget is destroyed, so it can show both that the covered
    // page survives the pushes and that it is gone after a replacing navigation.
    QPointer<QWidget> products = f.page();
    f.root->router().push(QStringLiteral("/reports?report=kardex"));
    RootFixture::settle();
    EXPECT_EQ(f.page()->objectName(), QStringLiteral("ReportsHubScreen"));
    EXPECT_EQ(f.root->router().coveredDepth(), 1);
    // This location has a parent of its own, /caja, so back() has two places it could go; the
    // covered report page must win.
    f.root->router().push(QStringLiteral("/caja/cierres-anteriores"));
    RootFixture::settle();
    ASSERT_TRUE(products);
    EXPECT_FALSE(products->isVisible());

    // Back pops before it climbs to a parent.
    ASSERT_TRUE(f.root->router().canGoBack());
    f.root->router().back();
    RootFixture::settle();
    EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/reports?report=kardex"));
    f.root->router().pop();
    RootFixture::settle();
    EXPECT_EQ(f.page(), products.data());  // the same page, not a new one
    EXPECT_FALSE(f.root->router().canPop());

    // A replacing navigation drops whatever lay under.
    f.root->router().push(QStringLiteral("/clientes"));
    RootFixture::settle();
    // go() replaces where push() covers, so the products page lying under /clientes is destroyed
    // and nothing is left to pop.
    f.go(QStringLiteral("/inicio"));
    EXPECT_FALSE(f.root->router().canPop());
    EXPECT_FALSE(products);
    // Pushed over a full-screen page and back: the shell is built again.
    f.go(QStringLiteral("/ventas"));
    f.root->router().push(QStringLiteral("/productos"));
    RootFixture::settle();
    f.root->router().pop();
    RootFixture::settle();
    EXPECT_EQ(f.page()->objectName(), QStringLiteral("VentasScreen"));
}

TEST(AppRouter, ShellStaysWhileInsideAndIsRebuiltAfterAFullScreenPage) {
    RootFixture f(kAllGatedKeys);
    // Attached after the fixture has started, so the splash is not counted: the four go() calls
    // below give exactly four signals, and index 1 is the move to /productos.
    QSignalSpy changed(&f.root->router(), &AppRouter::locationChanged);
    f.go(QStringLiteral("/inicio"));
    QWidget* shell = f.root->routerView().shellLayout();
    f.go(QStringLiteral("/productos"));
    // The same pointer means the layout was reused and not rebuilt between two pages of the shell.
    EXPECT_EQ(f.root->routerView().shellLayout(), shell);
    f.go(QStringLiteral("/ventas"));
    EXPECT_EQ(f.root->routerView().shellLayout(), nullptr);
    f.go(QStringLiteral("/inicio"));
    // Only tested for existence, since a new layout could be allocated at the old one's address
    // and a pointer comparison would prove nothing.
    EXPECT_NE(f.root->routerView().shellLayout(), nullptr);
    EXPECT_EQ(f.page()->objectName(), QStringLiteral("HomeScreen"));
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("/productos"));
}

TEST(AppRouter, GatedPageIsRefusedWithoutItsKeyAndOffersTheAdministratorSession) {
    // The low-stock notice links here; a seller without the key must not get in.
    RootFixture f({QStringLiteral("productos.editar")});
    f.go(QStringLiteral("/inicio"));
    f.go(QStringLiteral("/reports?report=inventario"));
    // A refused navigation leaves the router on the page it came from.
    EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/inicio"));
    EXPECT_EQ(f.page()->objectName(), QStringLiteral("HomeScreen"));
    EXPECT_EQ(f.access.offeredLabels(), QStringList{QStringLiteral("Reportes")});

    // Nested pages answer to their parent's keys.
    f.go(QStringLiteral("/ajustes/usuarios"));
    EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/inicio"));
    // The label offered is that of the parent page, Ajustes, whose keys decide.
    EXPECT_EQ(f.access.offeredLabels().last(), QStringLiteral("Ajustes"));

    // Any one key opens the page; open pages ask nothing.
    const qsizetype offers = f.access.offeredLabels().size();
    for (const char* open : {"/productos", "/produccion", "/inicio", "/ventas", "/splash"}) {
        f.go(QString::fromLatin1(open));
        EXPECT_EQ(f.root->router().currentLocation(), QString::fromLatin1(open));
    }
    EXPECT_EQ(f.access.offeredLabels().size(), offers);
}

TEST(AppRouter, EverySeededKeyButInventoryStillLeavesTheInventoryViewsShut) {
    // The report hub itself is open here: only the inventory key is missing.
    QStringList seeded{QStringLiteral("reportes.ver")};
    for (const DefaultPermission& permission : defaultPermissions())
        if (permission.key != QStringLiteral("inventario.ver")) seeded << permission.key;
    RootFixture f(seeded);
    f.go(QStringLiteral("/inicio"));
    for (const char* view : {"/reports?report=inventario", "/reports?report=kardex"}) {
        f.go(QString::fromLatin1(view));
        EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/inicio")) << view;
    }
    // The offers name the single views and not "Reportes", because the hub's own key is held and
    // only the view is refused. The profit report after them opens with the same keys.
    EXPECT_EQ(f.access.offeredLabels(),
              (QStringList{QStringLiteral("Inventario / Stock"), QStringLiteral("Kardex de Inventario")}));
    f.go(QStringLiteral("/reports?report=utilidad"));
    EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/reports?report=utilidad"));

    // With the key the same links open.
    RootFixture keyed(seeded + QStringList{QStringLiteral("inventario.ver")});
    for (const char* view : {"/reports?report=inventario", "/reports?report=kardex"}) {
        keyed.go(QString::fromLatin1(view));
        EXPECT_EQ(keyed.root->router().currentLocation(), QString::fromLatin1(view));
    }
    EXPECT_TRUE(keyed.access.offeredLabels().isEmpty());
}

TEST(AppRouter, GrantedAdministratorSessionOpensTheGatedPage) {
    RootFixture f;
    f.go(QStringLiteral("/inicio"));
    // Set only after reaching /inicio, so the granted answer serves the report link alone.
    f.access.setAdminAnswer(true);
    f.go(QStringLiteral("/reports?report=inventario"));
    EXPECT_EQ(f.root->router().currentLocation(), QStringLiteral("/reports?report=inventario"));
    // The query has to survive the wait for the answer and still reach the page.
    EXPECT_EQ(placeholder(f.page())->argument(), QStringLiteral("inventario"));
}

TEST(NavigationPages, SidebarTableGovernsPathsAndTheirChildren) {
    ASSERT_EQ(navigationPages().size(), 9);
    // Fixes the order of the table, not only its size.
    EXPECT_EQ(navigationPages()[3].label, QStringLiteral("Cuentas por Cobrar"));
    EXPECT_EQ(navigationPageFor(QStringLiteral("/planilla/vales"))->route, QStringLiteral("/planilla"));
    // Shares its first letters with /planilla but is not a child of it, so matching has to stop at
    // a whole path segment.
    EXPECT_EQ(navigationPageFor(QStringLiteral("/planillas")), nullptr);
    EXPECT_EQ(navigationPageFor(QStringLiteral("/ventas")), nullptr);
    FixedPermissionCheck nobody;
    EXPECT_TRUE(canOpen(*navigationPageFor(QStringLiteral("/produccion")), nobody));
    EXPECT_FALSE(canOpen(*navigationPageFor(QStringLiteral("/caja/hoy")), nobody));
    // Another key than the caja.abrir used above: either one opens the page and its children.
    EXPECT_TRUE(canOpen(*navigationPageFor(QStringLiteral("/caja/hoy")),
                        FixedPermissionCheck({QStringLiteral("caja.retirar")})));
}

namespace {

// Exists only to give the coroutine below a signal to wait for. Q_OBJECT in a source file needs
// the .moc include at the end.
class AdminAnswer : public QObject {
    Q_OBJECT
signals:
    void given(bool granted);
};

// Answers the administrator offer only when the test says so.
class DeferredAdminOffer final : public PermissionCheck {
public:
    // Refuses every key, so each gated navigation has to go through the offer.
    bool can(const QString&) const override { return false; }
    QCoro::Task<bool> offerAdminSession(const QString&) override {
        // Suspends until the signal comes. An answer given before anyone waits is lost, so a test
        // must navigate first and answer afterwards.
        const bool granted = co_await qCoro(&_answer, &AdminAnswer::given);
        co_return granted;
    }
    void answer(bool granted) { emit _answer.given(granted); }

private:
    AdminAnswer _answer;
};

}  // namespace

TEST(AppRouter, LateAdministratorAnswerDoesNotOverrideALaterNavigation) {
    // Declared before the router, which uses it, so that it is destroyed after it.
    DeferredAdminOffer access;
    AppRouter router(appRoutes(), access);
    router.go(QStringLiteral("/inicio"));
    router.go(QStringLiteral("/reports"));  // waits for the password
    router.go(QStringLiteral("/produccion"));
    // Resumes the offer made for /reports when /produccion is already current; though granted, it
    // must not pull the user back. settle() lets the resumed work finish before the check.
    access.answer(true);
    RootFixture::settle();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/produccion"));
}

#include "app_router_test.moc"
