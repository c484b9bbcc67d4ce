// The dashboard header over the register scene: its states on screen, the
// opening of the register and of a new shift, and the keys it checks.

#include "presentation/screens/widgets/home/dashboard_header.h"
#include "presentation/providers/auth/post_login_action_provider.h"
#include "presentation/register/register_day_fixture.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/widgets/home/opening_amount_dialog.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Works on the scene's open register and shifts. Tests about opening must close them first,
// because the main button offers whatever the current state allows.
class DashboardHeaderTest : public RegisterDayTest {
protected:
    // The day before: the scene's register and shifts closed.
    void closeTheScenesRegister() {
        // Plain SQL goes past the repositories, so the table written is named along with the
        // statement. The provider is invalidated after both updates; done earlier, it could read
        // the register as still open.
        db.connection().execute(QStringLiteral("UPDATE work_shifts SET status = 'closed'"), {},
                                {QStringLiteral("work_shifts")});
        db.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"), {},
                                {QStringLiteral("fiscal_closures")});
        context.read(fiscalClosureProvider).invalidate();
        settle();
    }
    // Built on first use, so a test can prepare data and login before the header exists. Later
    // calls return the same widget, which then has to follow changes of state by itself.
    DashboardHeader* header() {
        if (!_header) _header = show(new DashboardHeader(homeScreenDeps(context)));
        return _header;
    }
    QPushButton* mainButton() { return header()->findChild<QPushButton*>(QStringLiteral("dashboardMainButton")); }
    QString title() { return header()->findChild<QLabel*>(QStringLiteral("dashboardTitle"))->text(); }
    // Null when another dialog, or none, is on top, so it serves as a check as well as an
    // accessor.
    OpeningAmountDialog* openingDialog() { return qobject_cast<OpeningAmountDialog*>(topDialog()); }
    QLineEdit* amountField() { return inDialog<QLineEdit>("openingAmountField"); }
    qint64 openClosures() {
        return number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM fiscal_closures WHERE status = 'open'"));
    }

    DashboardHeader* _header = nullptr;
};

// Runs the opening twice over one header; the second round closes the register that the first one
// opened. With nothing typed, the field's initial 0 is accepted as the amount.
TEST_F(DashboardHeaderTest, OpeningTheRegisterWithTheTypedAmount) {
    const std::vector<std::pair<QString, QString>> cases = {{"", "Caja operativa iniciada con ₡0.00"},
                                                            {"25000", "Caja operativa iniciada con ₡25000.00"}};
    for (const auto& [typed, message] : cases) {
        closeTheScenesRegister();
        grant(scene.ana, {QStringLiteral("caja.abrir")});
        login(QStringLiteral("ana"));
        EXPECT_EQ(title(), "Panel principal");
        ASSERT_EQ(mainButton()->text(), "Abrir Caja Global");
        EXPECT_FALSE(mainButton()->property("locked").toBool());
        click(mainButton());
        ASSERT_TRUE(openingDialog());
        EXPECT_EQ(amountField()->text(), "0");
        if (!typed.isEmpty()) amountField()->setText(typed);
        click(dialogButton("openingAmountAccept"));
        // Asserted before the next line, which reads the open closure without checking that there
        // is one.
        ASSERT_EQ(openClosures(), 1) << typed.toStdString();
        EXPECT_EQ(context.read(fiscalClosureProvider).state().openClosure->openingAmount, typed.isEmpty() ? 0 : 25000);
        EXPECT_EQ(toastText(), message);
        EXPECT_EQ(toast->kind(), ToastKind::success);
    }
}

TEST_F(DashboardHeaderTest, RefusedAmountsKeepTheDialogAndPulse) {
    closeTheScenesRegister();
    loginAsAdmin();
    click(mainButton());
    ASSERT_TRUE(openingDialog());
    QLineEdit* field = amountField();
    // setText skips the filter that typed keys go through, so these texts reach the dialog's own
    // check. Empty, a lone point and two points are all refused.
    for (const QString& text : {QString(), QStringLiteral("."), QStringLiteral("1.2.3")}) {
        field->setText(text);
        settle();
        EXPECT_TRUE(openingDialog()->isInvalid()) << text.toStdString();
        EXPECT_FALSE(dialogButton("openingAmountAccept")->isEnabled()) << text.toStdString();
        EXPECT_TRUE(inDialog<QLabel>("openingAmountInvalid")->isVisible()) << text.toStdString();
    }
    // Past the largest amount: said so, and what was typed stays.
    field->setText(QStringLiteral("99999999999999.99"));
    settle();
    EXPECT_TRUE(openingDialog()->isInvalid());
    EXPECT_FALSE(dialogButton("openingAmountAccept")->isEnabled());
    EXPECT_EQ(inDialog<QLabel>("openingAmountInvalid")->text(),
              QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99."));
    EXPECT_EQ(field->text(), QStringLiteral("99999999999999.99"));
    // Return on a refused amount must not accept it: the dialog stays and gives one pulse. The
    // count is compared with the value before the key, as earlier steps may have added to it.
    const int before = haptics.pulses;
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(haptics.pulses, before + 1);
    EXPECT_TRUE(openingDialog());
    // Cleared first, so that the field holds nothing but the typed keys: "1,5" arrives as "15".
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1,5"));
    EXPECT_EQ(field->text(), "15");  // the comma cannot be typed
    click(dialogButton("openingAmountCancel"));
    EXPECT_EQ(openClosures(), 0);
}

TEST_F(DashboardHeaderTest, AFailedOpeningIsShownAndTheRegisterStaysClosed) {
    closeTheScenesRegister();
    // The trigger makes the insert itself fail, so the error takes the real way from the database
    // up to the message.
    db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_opening BEFORE INSERT ON fiscal_closures "
                                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"),
                            {}, {});
    loginAsAdmin();
    click(mainButton());
    click(dialogButton("openingAmountAccept"));
    EXPECT_EQ(openClosures(), 0);
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_TRUE(toastText().startsWith("Error al abrir la caja: ")) << toastText().toStdString();
    // The button still offers the opening, so the user can try again.
    EXPECT_EQ(mainButton()->text(), "Abrir Caja Global");
}

TEST_F(DashboardHeaderTest, OpeningWithoutTheKeyNeedsTheAdministratorsPassword) {
    closeTheScenesRegister();
    login(QStringLiteral("ana"));
    EXPECT_TRUE(mainButton()->property("locked").toBool());
    click(mainButton());
    // unlockWith tells whether the prompt is still asking: true after the wrong password, false
    // once the right one has closed it.
    EXPECT_TRUE(unlockWith(QStringLiteral("000000")));
    click(dialogButton("adminUnlockCancel"));
    // Cancelling the prompt must not let the action through; the amount dialog opens after a
    // correct password only.
    EXPECT_FALSE(openingDialog());
    click(mainButton());
    EXPECT_FALSE(unlockWith(QString::fromLatin1(kPassword)));
    ASSERT_TRUE(openingDialog());
    click(dialogButton("openingAmountAccept"));
    EXPECT_EQ(openClosures(), 1);
    // The administrator's password permits this one action. Ana stays the logged-in user.
    EXPECT_EQ(context.read(authProvider).state().user->username, "ana");
}

TEST_F(DashboardHeaderTest, SellingWithoutTheKeyLooksLockedAndAsksForThePassword) {
    login(QStringLiteral("ana"));
    ASSERT_EQ(mainButton()->text(), "Nueva Venta");
    EXPECT_TRUE(mainButton()->property("locked").toBool());
    click(mainButton());
    EXPECT_TRUE(inDialog<QLineEdit>("adminUnlockPassword"));
    // The same header has to drop its lock after the grant and the new login.
    grant(scene.ana, {QStringLiteral("ventas.crear")});
    login(QStringLiteral("ana"));
    EXPECT_FALSE(mainButton()->property("locked").toBool());
}

// Even the administrator is held back by the shift of another user. Confirming the message just
// closes it, and the scene's register stays open.
TEST_F(DashboardHeaderTest, AnotherUsersShiftOnlyShowsTheConflict) {
    shifts(true);
    loginAsAdmin();
    EXPECT_EQ(title(), "Turno ajeno activo");
    EXPECT_TRUE(header()->findChild<QLabel*>(QStringLiteral("dashboardLockedIcon")));
    click(mainButton());
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->objectName(), "shiftConflictDialog");
    click(dialogButton("appDialogConfirm"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(openClosures(), 1);
}

// Follows the change of user for a new shift: confirm, logout, login as Beto, amount dialog,
// cancel. The wish to open a shift has to survive the logout and be used up afterwards.
TEST_F(DashboardHeaderTest, CancellingTheAmountAfterTheNewLoginLeavesTheNewUserWithoutAShift) {
    shifts(true);
    // Closes the shifts and leaves the register open, so the button offers a new shift and not the
    // opening of the register.
    db.connection().execute(QStringLiteral("UPDATE work_shifts SET status = 'closed'"), {},
                            {QStringLiteral("work_shifts")});
    context.read(currentWorkShiftProvider).refresh();
    login(QStringLiteral("ana"));
    until([&] { return title() == "Turno inactivo"; });
    ASSERT_EQ(mainButton()->text(), "Abrir Nuevo Turno");
    click(mainButton());
    click(dialogButton("appDialogConfirm"));
    until([&] { return LoginDialog::isShowing(); });
    ASSERT_TRUE(LoginDialog::isShowing());
    // The pending action is stored outside the session: it is set while no user is logged in.
    EXPECT_EQ(context.read(postLoginActionProvider).state(), PostLoginAction::openShift);
    EXPECT_FALSE(context.read(authProvider).state().user);
    ASSERT_TRUE(test_support::logIn(window.get(), timers, context.read(authProvider), QStringLiteral("beto"),
                                    QString::fromLatin1(kPassword)));
    until([&] { return openingDialog() != nullptr; });
    ASSERT_TRUE(openingDialog());
    // Already reset when the dialog appears, so cancelling does not leave an action behind for the
    // next login.
    EXPECT_EQ(context.read(postLoginActionProvider).state(), PostLoginAction::none);
    click(dialogButton("openingAmountCancel"));
    // Cancelling the amount undoes neither the logout nor the login; Beto stays, without a shift.
    EXPECT_EQ(context.read(authProvider).state().user->username, "beto");
    EXPECT_EQ(title(), "Turno inactivo");
}

}  // namespace
