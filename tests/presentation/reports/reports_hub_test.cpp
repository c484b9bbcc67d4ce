// The report hub in the shell: the report the route asks for, the drawer
// below 900 pixels, the entries that push another screen over the hub and the
// way back to it.

#include "presentation/layouts/router_view.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/kardex_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "presentation/screens/reports/reports_hub_screen.h"
#include "presentation/screens/reports/sales/sales_report_filters_panel.h"
#include "presentation/screens/reports/sales_report_list_panel.h"
#include "presentation/shell_fixture.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QToolButton>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

class ReportsHubTest : public ::testing::Test {
protected:
    // Signs in before each test, so that the routes open their screens. The account has to exist
    // before the login, and the login is driven on the shell's timers until it completes. Dialogs
    // left open afterwards are closed, so that they don't cover the pages under test.
    ReportsHubTest() {
        shell.accounts.add("admin", "482913");
        shell.start("/inicio");
        shell.advance(200ms);
        test_support::drive(shell.auth().login("admin", "482913"), shell.timers);
        shell.root->dialogs().closeAll();
        shell.settle();
    }

    // Null whenever the current page is not the hub, for example after another screen was pushed
    // over it.
    ReportsHubScreen* hub() const { return qobject_cast<ReportsHubScreen*>(shell.root->routerView().currentPage()); }
    void go(const QString& location) {
        shell.root->router().go(location);
        shell.settle();
    }
    // The window made so wide that the hub gets about `width` (the shell
    // rounds its share to a pixel either way).
    void hubWidth(int width) {
        // Each pass adds the missing pixels to the window, so a hub of 1000 asked to be 850
        // shrinks the window by 150. As the hub gets only a share of the change, a remainder can
        // be left for the next pass; four passes are the limit.
        for (int i = 0; i < 4 && std::abs(hub()->width() - width) > 1; ++i) {
            shell.root->resize(shell.root->width() + width - hub()->width(), 800);
            shell.settle();
        }
        // A failed ASSERT leaves only this helper, not the test that called it. The same holds for
        // tap() and press(), and it is why all three return void.
        ASSERT_LE(std::abs(hub()->width() - width), 1);
    }
    void tap(SalesReportListPanel* list, const char* id) {
        SalesReportListEntryButton* entry = list->entryButton(QString::fromLatin1(id));
        ASSERT_NE(entry, nullptr) << id;
        entry->click();
        shell.settle();
    }
    void press(const char* name) {
        auto* button = shell.find<QToolButton>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        shell.settle();
    }

    ShellFixture shell;
};

// Ids are matched exactly, so KARDEX in capitals falls back to custom, as do a missing and an
// empty parameter. The entries cierres and cxc are in the hub's list but have no panel of their
// own, so asking for them gives custom too.
TEST(ReportsHubChoice, TheRouteChoosesOneOfTheFiveReports) {
    const struct {
        std::optional<QString> requested;
        const char* chosen;
    } cases[] = {
        {std::nullopt, "custom"},
        {QStringLiteral("kardex"), "kardex"},
        {QStringLiteral("inventario"), "inventario"},
        {QStringLiteral("cierres"), "custom"},
        {QStringLiteral("cxc"), "custom"},
        {QStringLiteral("KARDEX"), "custom"},
        {QString(), "custom"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportsHubScreen::initialReport(c.requested), QString::fromLatin1(c.chosen))
            << c.requested.value_or("<none>").toStdString();
}

TEST_F(ReportsHubTest, TheQueryParameterOpensItsPanel) {
    const struct {
        const char* location;
        const char* selected;
        const char* panel;
    } cases[] = {
        {"/reports", "custom", "SalesReportFiltersPanel"},
        {"/reports?report=kardex", "kardex", "KardexPanel"},
        {"/reports?report=cierres", "custom", "SalesReportFiltersPanel"},
        {"/reports?report=otra", "custom", "SalesReportFiltersPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        go(QString::fromLatin1(c.location));
        ASSERT_NE(hub(), nullptr);
        EXPECT_EQ(hub()->selectedReportId(), QString::fromLatin1(c.selected));
        // Compares the exact class name from the meta object, so a subclass of the panel would not
        // pass.
        EXPECT_STREQ(hub()->currentPanel()->metaObject()->className(), c.panel);
        EXPECT_TRUE(hub()->sideList()->entryButton(QString::fromLatin1(c.selected))->isSelected());
        EXPECT_FALSE(hub()->sideList()->entryButton(QStringLiteral("cierres"))->isSelected());
        // Leaves the hub after each case, so that the next location is opened from another page
        // and not from a hub that already shows a selection.
        go(QStringLiteral("/inicio"));
    }
}

// Walks from wide to narrow and back on one screen. The side list and the drawer list are two
// views of one selection, and a change of width must neither lose it nor rebuild the panel.
TEST_F(ReportsHubTest, CrossingNineHundredPixelsKeepsTheSelection) {
    // On its own, so that it gets exactly the width it is given.
    ReportsHubScreen screen(reportsScreenDeps(shell.context), QStringLiteral("utilidad"));
    const auto width = [&](int w) {
        screen.resize(w, 700);
        shell.settle();
    };
    // Must come before the visibility checks, because a child widget reports itself invisible
    // until its window is shown.
    screen.show();
    width(900);
    EXPECT_FALSE(screen.isNarrow());
    EXPECT_TRUE(screen.sideList()->isVisible());
    tap(screen.sideList(), "inventario");
    // A guarded pointer: it turns null once the panel is deleted, which a later check uses to
    // prove that the replaced panel is gone.
    QPointer<QWidget> panel = screen.currentPanel();
    ASSERT_TRUE(qobject_cast<InventoryStockPanel*>(panel));
    // The same entry again keeps its panel.
    tap(screen.sideList(), "inventario");
    EXPECT_EQ(screen.currentPanel(), panel.data());

    // The limit lies between 899 and 900: at 900 the side list is still shown, one pixel less
    // hides it and leaves the drawer.
    width(899);
    EXPECT_TRUE(screen.isNarrow());
    EXPECT_FALSE(screen.sideList()->isVisible());
    EXPECT_EQ(screen.currentPanel(), panel.data());
    screen.findChild<QToolButton*>(QStringLiteral("reportsHubShowList"))->click();
    shell.settle();
    EXPECT_TRUE(screen.isDrawerOpen());
    EXPECT_TRUE(screen.drawerList()->entryButton(QStringLiteral("inventario"))->isSelected());
    // Choosing a report in the drawer does two things at once, closing the drawer and replacing
    // the panel.
    tap(screen.drawerList(), "kardex");
    EXPECT_FALSE(screen.isDrawerOpen());
    EXPECT_TRUE(qobject_cast<KardexPanel*>(screen.currentPanel()));
    EXPECT_FALSE(panel);

    // The choice made in the drawer must now show in the side list, which was hidden at the time.
    width(900);
    EXPECT_FALSE(screen.isNarrow());
    EXPECT_EQ(screen.selectedReportId(), QStringLiteral("kardex"));
    EXPECT_TRUE(screen.sideList()->entryButton(QStringLiteral("kardex"))->isSelected());
}

// An entry that leads to another route behaves unlike a report: it is pushed over the hub, is
// never marked as selected and leaves the drawer open for the return.
TEST_F(ReportsHubTest, AnEntryWithARouteIsPushedAndTheHubWaitsBelowIt) {
    go(QStringLiteral("/reports?report=utilidad"));
    QPointer<ReportsHubScreen> opened = hub();
    // 850 is below the 900 limit, so the list can be reached only through the drawer.
    hubWidth(850);
    press("reportsHubMenu");
    ASSERT_TRUE(opened->isDrawerOpen());
    tap(opened->drawerList(), "cxc");
    EXPECT_EQ(shell.path(), QStringLiteral("/cuentas-por-cobrar"));
    EXPECT_TRUE(qobject_cast<AccountsReceivableScreen*>(shell.root->routerView().currentPage()));
    ASSERT_TRUE(opened) << "the hub stays under the pushed screen";
    EXPECT_FALSE(opened->isVisible());

    shell.root->router().back();
    shell.settle();
    // The path comes back without its query, yet the report is still utilidad. The selection lives
    // in the waiting screen, which is the same object as before, and is not read from the location
    // again.
    EXPECT_EQ(shell.path(), QStringLiteral("/reports"));
    EXPECT_EQ(hub(), opened.data());
    EXPECT_EQ(hub()->selectedReportId(), QStringLiteral("utilidad"));
    EXPECT_TRUE(qobject_cast<ProfitPanel*>(hub()->currentPanel()));
    EXPECT_TRUE(hub()->isDrawerOpen());
    EXPECT_FALSE(hub()->drawerList()->entryButton(QStringLiteral("cxc"))->isSelected());
}

// Covers both ways into the hub. Pushed, it has a page below and returns to it; opened with go(),
// it has nothing below and leads home. The wide layout is left by its back button, the narrow one
// by its close button.
TEST_F(ReportsHubTest, LeavingGoesBackToWhatPushedTheHubOrElseHome) {
    go(QStringLiteral("/productos"));
    shell.root->router().push(QStringLiteral("/reports?report=inventario"));
    shell.settle();
    ASSERT_NE(hub(), nullptr);
    EXPECT_EQ(hub()->selectedReportId(), QStringLiteral("inventario"));
    hubWidth(1000);
    press("reportsHubBack");
    EXPECT_EQ(shell.path(), QStringLiteral("/productos"));

    // Opened by replacing the page (the sidebar's way): nothing to go back to.
    go(QStringLiteral("/reports"));
    hubWidth(850);
    press("reportsHubClose");
    EXPECT_EQ(shell.path(), QStringLiteral("/inicio"));
    // Home replaced the hub instead of being pushed over it, so no page is left to return to.
    EXPECT_FALSE(shell.root->router().canPop());
}

}  // namespace
