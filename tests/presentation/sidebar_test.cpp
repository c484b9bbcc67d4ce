/*
 * Checks which sidebar entries a user may open and what happens when one is clicked, from the
 * plain gating function up to the whole window. The window tests share one start: maria, who holds
 * a single key, is logged in on the home page, and an administrator account exists for the
 * password dialogs. They click real widgets found by object name, move manual time on, then
 * compare the route, the marked entry and the log. Two tests need no window: the gating table and
 * the banner's countdown text.
 */
#include "presentation/layouts/sidebar/sidebar.h"
#include "core/delay.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/layouts/main_layout.h"
#include "presentation/layouts/router_view.h"
#include "presentation/layouts/sidebar/sidebar_tile.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/widgets/security/admin_session_banner.h"
#include "presentation/widgets/common/app_icons.h"
#include "shell_fixture.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace std::chrono_literals;

// Calls Sidebar::isOpen() directly, without a window. Entries 0 and 7 are open even with nobody
// logged in, while the administrator opens all nine with an empty key list, so there the name
// decides and not the keys. The capital in "Admin" differs from the login used further down and
// must not matter.
TEST(SidebarGating, EntriesOpenByAnyOfTheirKeys) {
    struct Case {
        const char* what;
        std::optional<QString> user;
        QStringList keys;
        // Each row needs nine values in tile order, because the loop below indexes the list from 0
        // to 8.
        QList<bool> open;  // Inicio, Productos, Clientes, Cuentas, Planilla, Caja, Reportes, Producción, Ajustes
    };
    const Case cases[] = {
        {"nobody", std::nullopt, {}, {true, false, false, false, false, false, false, true, false}},
        {"a seller",
         QStringLiteral("maria"),
         {"clientes.editar", "caja.abrir"},
         {true, false, true, true, false, true, false, true, false}},
        {"users only open the settings",
         QStringLiteral("luis"),
         {"usuarios.ver"},
         {true, false, false, false, false, false, false, true, true}},
        {"the administrator opens all",
         QStringLiteral("Admin"),
         {},
         {true, true, true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AuthState state;
        // Without a user the state keeps its empty default, which stands for nobody logged in.
        if (c.user) state.user = UserModel{1, *c.user, {}, true, {}};
        state.permissions = c.keys;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(Sidebar::isOpen(i, state), c.open[i]) << "entry " << i;
    }
}

namespace {

// Login happens after the window is up, so the session change reaches a live sidebar. Dialogs left
// over from the start and the login are closed, because the tests click on the window and look for
// dialogs of their own.
class ShellSession : public ::testing::Test {
protected:
    ShellSession() {
        shell.accounts.add("admin", "482913");
        // The single key opens Caja (entry 5) and leaves Reportes (6) and Ajustes (8) locked,
        // which the tests below rely on.
        shell.accounts.add("maria", "cajera1", true, {"caja.abrir"});
        shell.start("/inicio");
        shell.advance(200ms);
        // The login is a coroutine waiting on manual timers, so drive() has to move them for it to
        // finish.
        test_support::drive(shell.auth().login("maria", "cajera1"), shell.timers);
        shell.root->dialogs().closeAll();
        shell.settle();
    }
    // Looks the sidebar up on every call instead of keeping a pointer, since a rebuild of the
    // pages replaces the widget.
    Sidebar& sidebar() { return *shell.find<Sidebar>("Sidebar"); }
    SidebarTile* tile(int i) { return sidebar().tiles().at(i); }

    ShellFixture shell;
};

}  // namespace

TEST_F(ShellSession, EntriesHeaderAndFooterShowTheirPictures) {
    const QStringList icons = {"home",      "inventory_2",   "people",  "account_balance_wallet", "badge", "payments",
                               "bar_chart", "bakery_dining", "settings"};
    // A fatal check, because the loop below indexes the tiles by the length of the icon list.
    ASSERT_EQ(sidebar().tiles().size(), icons.size());
    for (int i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(tile(i)->iconName(), icons[i]);
        EXPECT_FALSE(AppIcons::icon(icons[i], Qt::black).isNull()) << icons[i].toStdString();
    }
    for (const char* label : {"sidebarLogo", "sidebarExitIcon"}) {
        auto* picture = shell.find<QLabel>(label);
        ASSERT_TRUE(picture) << label;
        EXPECT_FALSE(picture->pixmap().isNull()) << label;
    }
    // The logo is the white mark over the primary colour, not a blank circle.
    const QImage logo = shell.find<QLabel>("sidebarLogo")->pixmap().toImage();
    // Two pixels in the middle column are compared: the centre, where the mark is, and one near
    // the lower edge, where only the background shows. In an image 48 high these are rows 24 and
    // 45. Equal colours would mean that no mark was drawn.
    const QPoint centre(logo.width() / 2, logo.height() / 2);
    EXPECT_NE(logo.pixelColor(centre).rgb(), logo.pixelColor(centre.x(), logo.height() - 3).rgb());
}

// Follows a borrowed session from start to end: a locked entry asks for the password, the right
// one opens the page that was clicked, and when the time is up the window falls back to maria and
// to a page she may see.
TEST_F(ShellSession, ALockedEntryOpensAThreeMinuteAdministratorSession) {
    ASSERT_TRUE(tile(6)->isLocked());   // Reportes
    EXPECT_FALSE(tile(5)->isLocked());  // Caja
    QTest::mouseClick(tile(6), Qt::LeftButton);
    shell.settle();
    auto* password = shell.find<QLineEdit>("adminUnlockPassword");
    ASSERT_TRUE(password);
    password->setText("482913");
    QTest::mouseClick(shell.find<QPushButton>("adminUnlockConfirm"), Qt::LeftButton);
    // The wait moves manual time on in steps, so a little of the three minutes is already gone
    // when the banner is read.
    shell.advanceUntil([&] { return shell.path() == "/reports"; });

    EXPECT_EQ(shell.path(), "/reports");
    EXPECT_EQ(sidebar().selectedIndex(), 6);
    // The session lends all of the administrator's access, not just the page that was asked for.
    for (auto* t : sidebar().tiles()) EXPECT_FALSE(t->isLocked());
    auto* banner = shell.find<AdminSessionBanner>("adminSessionBanner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    const QString countdown = shell.find<QLabel>("adminSessionBannerText")->text();
    // Just opened: the countdown starts at 2:59, not 3:00.
    EXPECT_EQ(countdown, QString::fromUtf8("Sesión de administrador temporal · 2:59 · vuelve a maria"));
    EXPECT_TRUE(countdown.endsWith(" · vuelve a maria"));

    // Three minutes are 180 s, and part of them has passed already, so this step certainly crosses
    // the end.
    shell.advance(180s);
    EXPECT_EQ(shell.path(), "/inicio");
    EXPECT_EQ(sidebar().selectedIndex(), 0);
    EXPECT_TRUE(tile(6)->isLocked());
    EXPECT_EQ(shell.root->toast().text(), QString::fromUtf8("Sesión de administrador terminada — de vuelta a maria."));
    // The banner found earlier is hidden at the end of the session and not deleted, so the same
    // pointer can still be asked.
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(ShellSession, AWrongAdministratorPasswordKeepsTheEntryLocked) {
    QTest::mouseClick(tile(8), Qt::LeftButton);
    shell.settle();
    shell.find<QLineEdit>("adminUnlockPassword")->setText("482913 ");  // a trailing space counts
    QTest::mouseClick(shell.find<QPushButton>("adminUnlockConfirm"), Qt::LeftButton);
    shell.advanceUntil([&] { return shell.find<QLabel>("adminUnlockError")->isVisible(); });
    EXPECT_EQ(shell.find<QLabel>("adminUnlockError")->text(), "Contraseña incorrecta.");
    // The end time is what marks a borrowed session; while it is empty none is running.
    EXPECT_FALSE(shell.auth().state().adminSessionUntil);
    EXPECT_EQ(shell.path(), "/inicio");
}

// Any user reads the log; emptying it, the only record of the borrowed
// sessions, takes the administrator's password.
TEST_F(ShellSession, EmptyingTheLogNeedsTheAdministrator) {
    // The fixture's start and the login may have written lines already, so the log is emptied to
    // leave the marker line below as the one to look for.
    LocalLogService::clearLogs();
    LocalLogService::log(QStringLiteral("🛡️ [Admin temporal] Sesión de admin abierta desde maria (3 min)."));
    auto* header = shell.find<QWidget>("sidebarHeader");
    ASSERT_TRUE(header);
    // Five clicks on the header with no time passing between them open the log viewer; its clear
    // button then asks for the password instead of clearing. The lambda returns nothing because
    // the ASSERT macros need a void function.
    const auto openViewer = [&] {
        for (int i = 0; i < 5; ++i) QTest::mouseClick(header, Qt::LeftButton);
        shell.settle();
        ASSERT_TRUE(shell.find<QPushButton>("localLogClear"));
        QTest::mouseClick(shell.find<QPushButton>("localLogClear"), Qt::LeftButton);
        shell.settle();
        ASSERT_TRUE(shell.find<QLineEdit>("adminUnlockPassword"));
    };
    openViewer();
    QTest::mouseClick(shell.find<QPushButton>("adminUnlockCancel"), Qt::LeftButton);
    shell.settle();
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Sesión de admin abierta desde maria")));
    // Cancelling closes the password question but may leave the viewer up, so all dialogs go
    // before the second round opens it again.
    shell.root->dialogs().closeAll();
    shell.settle();

    openViewer();
    shell.find<QLineEdit>("adminUnlockPassword")->setText("482913");
    QTest::mouseClick(shell.find<QPushButton>("adminUnlockConfirm"), Qt::LeftButton);
    // The clear button disappears together with the viewer, which serves as the sign that the
    // password was accepted and the log emptied.
    shell.advanceUntil([&] { return !shell.find<QPushButton>("localLogClear"); });
    // An emptied log is not blank: it begins again with a line naming who emptied it, so the act
    // itself stays on record.
    const QString left = LocalLogService::readLogs();
    EXPECT_FALSE(left.contains(QStringLiteral("Sesión de admin abierta desde maria")));
    EXPECT_TRUE(left.contains(QStringLiteral("🧹 [Logs] Log vaciado por maria (con clave de admin).")));
}

TEST_F(ShellSession, ChangingUserFromAnotherPageLogsOutAndTheHomePageAsksForTheLogin) {
    QTest::mouseClick(tile(5), Qt::LeftButton);  // Caja, open for maria
    shell.settle();
    ASSERT_EQ(shell.path(), "/caja");
    QTest::mouseClick(shell.find<QWidget>("sidebarChangeUser"), Qt::LeftButton);
    shell.settle();
    QTest::mouseClick(shell.find<QPushButton>("appDialogConfirm"), Qt::LeftButton);
    // Confirming logs out, returns to the home page and brings up the login there; the 300 ms give
    // this chain time to run.
    shell.advance(300ms);
    EXPECT_FALSE(shell.auth().state().user);
    EXPECT_EQ(shell.path(), "/inicio");
    EXPECT_TRUE(LoginDialog::isShowing());
}

// The window builds its pages again for another theme: the new sidebar marks
// the page shown, however the page was reached.
TEST_F(ShellSession, TheMarkedEntryFollowsThePageShownAcrossARebuild) {
    const struct {
        const char* location;
        int entry;
    } cases[] = {{"/caja", 5}, {"/inicio", 0}, {"/produccion", 7}};
    // The router is called directly, with no click on a tile, so the mark has to come from the
    // route. A new sidebar that simply started at entry 0 would pass for /inicio but fail for
    // entries 5 and 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        shell.root->router().go(QString::fromLatin1(c.location));
        shell.settle();
        ASSERT_EQ(shell.path(), c.location);
        EXPECT_EQ(sidebar().selectedIndex(), c.entry);
        shell.root->routerView().rebuild();
        shell.settle();
        EXPECT_EQ(sidebar().selectedIndex(), c.entry);
    }
}

TEST_F(ShellSession, ExitAsksFirstThenEndsTheProcess) {
    QTest::mouseClick(shell.find<QWidget>("sidebarExit"), Qt::LeftButton);
    shell.settle();
    QTest::mouseClick(shell.find<QPushButton>("appDialogCancel"), Qt::LeftButton);
    shell.settle();
    // The optional tells "never asked to exit" from exit code 0, which is what confirming gives
    // below.
    EXPECT_FALSE(shell.exitCode);
    QTest::mouseClick(shell.find<QWidget>("sidebarExit"), Qt::LeftButton);
    shell.settle();
    QTest::mouseClick(shell.find<QPushButton>("appDialogConfirm"), Qt::LeftButton);
    shell.settle();
    EXPECT_EQ(shell.exitCode, 0);
}

// A refusal leaves both the page and the mark where they were, and a consent moves both. The check
// answers only after 300 ms, which leaves a moment to see that nothing moves while it is still
// open.
TEST_F(ShellSession, AnOpenEntryLeavesThePageOnlyWhenTheUnsavedChangesCheckAllowsIt) {
    const struct {
        bool answer;
        const char* path;
        int selected;
    } cases[] = {{false, "/inicio", 0}, {true, "/caja", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        shell.root->router().go("/inicio");
        shell.settle();
        int asked = 0;
        bool answered = false;
        // Each round sets a new check, because it captures that round's asked and answered by
        // reference. The captures of a coroutine lambda live in the lambda object and not in the
        // coroutine's frame, so that object has to last until the wait is over.
        shell.context.read(unsavedChangesGuardProvider).set([&, answer = c.answer]() -> QCoro::Task<bool> {
            ++asked;
            co_await delay(shell.timers, 300ms);  // the page asks the user first
            answered = true;
            co_return answer;
        });
        QTest::mouseClick(tile(5), Qt::LeftButton);  // Caja, open for maria
        shell.advanceUntil([&] { return asked == 1; });
        EXPECT_EQ(shell.path(), "/inicio") << "navigated before the check answered";
        // Waiting for answered alone would stop just before the navigation; advanceUntil() settles
        // the window once more, which lets the click's handler carry on with the answer.
        shell.advanceUntil([&] { return answered; });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shell.path(), c.path);
        EXPECT_EQ(sidebar().selectedIndex(), c.selected);
        EXPECT_EQ(tile(5)->isSelected(), c.selected == 5);
    }
}

// The check set here refuses everything, so arriving at /reports already shows that it had no say;
// the counter confirms that it was not even called.
TEST_F(ShellSession, ALockedEntryDoesNotAskTheUnsavedChangesCheck) {
    int asked = 0;
    shell.context.read(unsavedChangesGuardProvider).set([&]() -> QCoro::Task<bool> {
        ++asked;
        co_return false;
    });
    QTest::mouseClick(tile(6), Qt::LeftButton);  // Reportes, locked for maria
    shell.settle();
    shell.find<QLineEdit>("adminUnlockPassword")->setText("482913");
    QTest::mouseClick(shell.find<QPushButton>("adminUnlockConfirm"), Qt::LeftButton);
    shell.advanceUntil([&] { return shell.path() == "/reports"; });
    EXPECT_EQ(shell.path(), "/reports");
    EXPECT_EQ(sidebar().selectedIndex(), 6);
    EXPECT_EQ(asked, 0);
}

// The text shows the whole seconds in one millisecond less than what is left, with zero as the
// floor. 179500 ms give 179 s, so 2:59; 179000 ms give 178 s, so 2:58; an end already 5 s past
// still reads 0:00.
TEST(AdminSessionBannerText, CountsDownWithoutGoingNegative) {
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    AuthState state;
    state.adminSessionFrom = UserModel{2, "maria", {}, true, {}};
    const struct {
        qint64 msLeft;
        const char* text;
    } cases[] = {{180000, "2:59"}, {179500, "2:59"}, {179000, "2:58"}, {60000, "0:59"},
                 {59999, "0:59"},  {1, "0:00"},      {0, "0:00"},      {-5000, "0:00"}};
    for (const auto& c : cases) {
        state.adminSessionUntil = now.addMSecs(c.msLeft);
        EXPECT_EQ(AdminSessionBanner::text(state, now),
                  QString::fromUtf8("Sesión de administrador temporal · ") + c.text + " · vuelve a maria");
    }
    // With no end time there is no text at all, although the user to return to is still set.
    state.adminSessionUntil.reset();
    EXPECT_TRUE(AdminSessionBanner::text(state, now).isEmpty());
}
