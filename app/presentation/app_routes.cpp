/*
 * Builds the table that ties each path to a placement and a page factory, and the factory for the
 * frame around the shell pages. A row holds no widget: its factory runs when it is called with a
 * route's location, and only then asks AppScope whether a container is set. With one, it derives
 * the screen's own dependencies from the container and constructs the screen; without one, it
 * returns a placeholder bearing the screen's name. So the container has to be set before a page is
 * built, not before the table is. AppRoot takes both results when its options bring none of their
 * own.
 */
#include "presentation/app_routes.h"

#include "presentation/app_scope.h"
#include "presentation/layouts/bare_shell_layout.h"
#include "presentation/layouts/main_layout.h"
#include "presentation/pages/placeholder_page.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen.h"
#include "presentation/screens/customers/customer_screen.h"
#include "presentation/screens/home/home_screen.h"
#include "presentation/screens/payroll/debt/employees_debt_screen.h"
#include "presentation/screens/payroll/employees/employees_list_screen.h"
#include "presentation/screens/payroll/history/payroll_history_screen.h"
#include "presentation/screens/payroll/hub/employees_screen.h"
#include "presentation/screens/production/production_screen.h"
#include "presentation/screens/products/products_screen.h"
#include "presentation/screens/register/closure_history/fiscal_closure_previous_screen.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "presentation/screens/reports/reports_hub_screen.h"
#include "presentation/screens/settings/about/about_screen.h"
#include "presentation/screens/settings/appearance/appearance_settings_screen.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/cash/cash_settings_screen.h"
#include "presentation/screens/settings/general/general_settings_screen.h"
#include "presentation/screens/settings/inventory/inventory_settings_screen.h"
#include "presentation/screens/settings/mobile/mobile_app_settings_screen.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/settings/users/roles_screen.h"
#include "presentation/screens/settings/users/users_screen.h"
#include "presentation/screens/splash/splash_screen.h"
#include "presentation/screens/ventas/ventas_screen.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

namespace {

// The screens of the shell read the run's provider container; a table used
// without one (tools, router tests) keeps its named stand-ins.
template <class Screen>
PageFactory screen(const char* screenName) {
    // The name is copied into the closure as a QString, so the factory does not hold on to the
    // pointer it was given. The container is looked up at each call, so a factory made before
    // AppScope::set still builds the real screen afterwards. The location is ignored: route
    // parameters do not reach a page built here.
    return [name = QString::fromLatin1(screenName)](const RouteLocation&) -> QWidget* {
        if (!AppScope::isSet()) return new PlaceholderPage(name);
        return new Screen(AppScope::context());
    };
}

// A screen given only what its feature reaches, built from the container here.
template <class Screen, class Deps>
PageFactory screen(const char* screenName, Deps (*deps)(AppContext&)) {
    // Deps is deduced from the function pointer, so a row names only the screen type, as in
    // screen<HomeScreen>("HomeScreen", homeScreenDeps). The closure keeps the pointer, not its
    // result: each call derives the dependencies again from the container set at that moment.
    return [name = QString::fromLatin1(screenName), deps](const RouteLocation&) -> QWidget* {
        if (!AppScope::isSet()) return new PlaceholderPage(name);
        return new Screen(deps(AppScope::context()));
    };
}

// The invoicing page gets the card the route asks for.
PageFactory billingSettings() {
    return [](const RouteLocation& at) -> QWidget* {
        // Read before the container check because both branches need it. The optional is passed on
        // unchanged, so the screen and the placeholder alike can tell a route without a section
        // from one that names it.
        const std::optional<QString> section = at.parameter(QStringLiteral("section"));
        if (!AppScope::isSet()) return new PlaceholderPage(QStringLiteral("BillingSettingsScreen"), section);
        return new BillingSettingsScreen(settingsPagesDeps(AppScope::context()), section);
    };
}

// The hub gets the report the route asks for.
PageFactory reportsHub() {
    return [](const RouteLocation& at) -> QWidget* {
        // Handled like the billing section: an empty optional means the route asked for no
        // particular report, and the choice of what to show is left to the hub.
        const std::optional<QString> report = at.parameter(QStringLiteral("report"));
        if (!AppScope::isSet()) return new PlaceholderPage(QStringLiteral("ReportsHubScreen"), report);
        return new ReportsHubScreen(reportsScreenDeps(AppScope::context()), report);
    };
}

// Short names for the placement column. In the table below only /splash and /ventas are top level;
// the other rows belong inside the frame that appShellLayout builds.
constexpr auto top = RoutePlacement::topLevel;
constexpr auto shell = RoutePlacement::shell;

}  // namespace

const std::vector<RouteDef>& appRoutes() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later callers get the same rows. Paths may share a screen type: /caja and
    // /caja/hoy both build a FiscalClosureScreen, but through separate factories, so changing one
    // row leaves the other as it was.
    static const std::vector<RouteDef> routes = {
        {QStringLiteral("/splash"), top, screen<SplashScreen>("SplashScreen", splashScreenDeps)},
        {QStringLiteral("/inicio"), shell, screen<HomeScreen>("HomeScreen", homeScreenDeps)},
        {QStringLiteral("/productos"), shell, screen<ProductsScreen>("ProductsScreen", productsScreenDeps)},
        {QStringLiteral("/clientes"), shell, screen<CustomerScreen>("CustomerScreen", customersScreenDeps)},
        {QStringLiteral("/cuentas-por-cobrar"), shell,
         screen<AccountsReceivableScreen>("AccountsReceivableScreen", accountsReceivableScreenDeps)},
        {QStringLiteral("/planilla"), shell, screen<EmployeesScreen>("EmployeesScreen", payrollScreenDeps)},
        {QStringLiteral("/planilla/vales"), shell,
         screen<EmployeesDebtScreen>("EmployeesDebtScreen", payrollScreenDeps)},
        {QStringLiteral("/planilla/empleados"), shell,
         screen<EmployeesListScreen>("EmployeesListScreen", payrollScreenDeps)},
        {QStringLiteral("/planilla/historial"), shell,
         screen<PayrollHistoryScreen>("PayrollHistoryScreen", payrollScreenDeps)},
        {QStringLiteral("/caja"), shell, screen<FiscalClosureScreen>("FiscalClosureScreen", registerScreenDeps)},
        {QStringLiteral("/caja/hoy"), shell, screen<FiscalClosureScreen>("FiscalClosureScreen", registerScreenDeps)},
        {QStringLiteral("/caja/cierres-anteriores"), shell,
         screen<FiscalClosurePreviousScreen>("FiscalClosurePreviousScreen", registerScreenDeps)},
        {QStringLiteral("/reports"), shell, reportsHub()},
        {QStringLiteral("/produccion"), shell, screen<ProductionScreen>("ProductionScreen", productionScreenDeps)},
        {QStringLiteral("/ajustes"), shell, screen<SettingsScreen>("SettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/usuarios"), shell, screen<UsersScreen>("UsersScreen", usersScreenDeps)},
        {QStringLiteral("/ajustes/roles"), shell, screen<RolesScreen>("RolesScreen", usersScreenDeps)},
        {QStringLiteral("/ajustes/facturacion"), shell, billingSettings()},
        {QStringLiteral("/ajustes/caja"), shell, screen<CashSettingsScreen>("CashSettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/inventario"), shell,
         screen<InventorySettingsScreen>("InventorySettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/respaldo"), shell, screen<BackupScreen>("BackupScreen", backupScreenDeps)},
        {QStringLiteral("/ajustes/app-movil"), shell,
         screen<MobileAppSettingsScreen>("MobileAppSettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/interfaz"), shell,
         screen<AppearanceSettingsScreen>("AppearanceSettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/generales"), shell,
         screen<GeneralSettingsScreen>("GeneralSettingsScreen", settingsPagesDeps)},
        {QStringLiteral("/ajustes/acerca-de"), shell, screen<AboutScreen>("AboutScreen", aboutScreenDeps)},
        {QStringLiteral("/ventas"), top, screen<VentasScreen>("VentasScreen", ventasScreenDeps)},
    };
    return routes;
}

const ShellLayoutFactory& appShellLayout() {
    // Captures nothing and checks the container at each call, so the one stored factory can give
    // either frame. Both layouts put pageArea into their own row, which makes it a child of the
    // frame; the caller must not delete it separately after that.
    static const ShellLayoutFactory layout = [](QWidget* pageArea) -> QWidget* {
        if (!AppScope::isSet()) return new BareShellLayout(pageArea);
        return new MainLayout(mainLayoutDeps(AppScope::context()), pageArea);
    };
    return layout;
}
