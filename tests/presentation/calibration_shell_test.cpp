/*
 * Checks when leaving the calibration editor asks about unsaved edits, in a whole shell with
 * router, sidebar and dialogs. The fixture logs in an account, openEditor() places the editor in
 * the production page, and edit() makes the draft dirty, which sets the check held by
 * unsavedChangesGuardProvider. The tests then leave by a sidebar tile or by the router and look at
 * the path, the dialogs and the editor itself. Steps end with settle(), so that the assertions see
 * the finished state.
 */
#include "presentation/layouts/router_view.h"
#include "presentation/layouts/sidebar/sidebar.h"
#include "presentation/layouts/sidebar/sidebar_tile.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_screen.h"
#include "shell_fixture.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The calibration editor over the production page of the main layout.
class CalibrationInShell : public ::testing::Test {
protected:
    CalibrationInShell() {
        shell.accounts.add("admin", "482913");
        shell.accounts.add("maria", "cajera1", true, {"caja.abrir"});
        shell.start("/inicio");
        shell.advance(200ms);
        test_support::drive(shell.auth().login("maria", "cajera1"), shell.timers);
        // A dialog still open after the login would be the top one, and the tests read the top
        // dialog and the dialog count.
        shell.root->dialogs().closeAll();
        shell.settle();
    }

    // The page owns the editor, so it is destroyed when the router drops the page. The QPointer
    // then turns null, which is how the tests see that the page is gone.
    QPointer<CalibrationScreen> openEditor() {
        shell.root->router().go("/produccion");
        shell.settle();
        QWidget* page = shell.root->routerView().currentPage();
        auto* screen = new CalibrationScreen(productionScreenDeps(shell.context), page);
        if (!page->layout()) new QVBoxLayout(page);
        page->layout()->addWidget(screen);
        screen->show();
        shell.settle();
        return screen;
    }
    // An unsaved edit: a product added to the sweet dough.
    void edit(CalibrationScreen& screen) {
        ProductionCoefficient coefficient;
        coefficient.productId = 1;
        coefficient.coefficientKg = 0.4;
        coefficient.unit = QStringLiteral("unidad");
        screen.updateCoefficient(QStringLiteral("dulce"), coefficient);
        shell.settle();
    }
    bool guardSet() { return shell.context.read(unsavedChangesGuardProvider).state().has_value(); }
    void tapHome() {
        QTest::mouseClick(shell.find<Sidebar>("Sidebar")->tiles().at(0), Qt::LeftButton);
        shell.settle();
    }
    void press(const char* name) {
        auto* button = shell.find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        shell.settle();
    }

    ShellFixture shell;
};

TEST_F(CalibrationInShell, TheSidebarAsksOnlyWhileEditsAreUnsaved) {
    QPointer<CalibrationScreen> screen = openEditor();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->draft().working()) << "the seeded calibration is shown";
    tapHome();
    EXPECT_EQ(shell.path(), "/inicio") << "nothing unsaved: no question";
    EXPECT_FALSE(screen);

    screen = openEditor();
    edit(*screen);
    ASSERT_TRUE(guardSet());
    tapHome();
    ASSERT_NE(shell.find<QPushButton>("appDialogCancel"), nullptr);
    EXPECT_EQ(shell.path(), "/produccion") << "navigated before the answer";
    // Escape answers "stay": path, editor, edit and check are all kept, so the next tap has to ask
    // again.
    QTest::keyClick(shell.root->dialogs().top(), Qt::Key_Escape);
    shell.settle();
    EXPECT_EQ(shell.path(), "/produccion");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->hasUnsavedChanges());
    EXPECT_TRUE(guardSet());

    tapHome();
    press("appDialogCancel");  // "Descartar"
    EXPECT_EQ(shell.path(), "/inicio");
    EXPECT_FALSE(screen);
    EXPECT_FALSE(guardSet());
}

TEST_F(CalibrationInShell, APageLeftAnotherWayTakesItsCheckWithIt) {
    QPointer<CalibrationScreen> screen = openEditor();
    edit(*screen);
    ASSERT_TRUE(guardSet());
    // Going straight to the router raises no question, and the editor goes with its edits. Its
    // check must go too, or the next sidebar tap would ask on behalf of a destroyed screen.
    shell.root->router().go("/inicio");  // not through the sidebar
    shell.settle();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(guardSet());

    QTest::mouseClick(shell.find<Sidebar>("Sidebar")->tiles().at(7), Qt::LeftButton);  // Producción
    shell.settle();
    EXPECT_EQ(shell.path(), "/produccion") << "no question from a page that is gone";
    EXPECT_EQ(shell.root->dialogs().count(), 0);
}

}  // namespace
