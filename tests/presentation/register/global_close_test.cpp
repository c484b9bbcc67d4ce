// "CERRAR CAJA" on the register page over the register scene: the three
// roads to the closing, what they store, and their file-log lines.

#include "presentation/screens/register/current_closure/global_close.h"
#include "presentation/register/register_day_fixture.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/current_closure/confirm_global_closure_dialog.h"
#include "presentation/screens/register/current_closure/current_closure_card.h"
#include "presentation/screens/register/current_closure/security_warning_dialog.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"

#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/backup_dao_providers.h"
#include "infrastructure/database/providers/database_worker_provider.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Drives the register page as a user would: a press opens a dialog, advance() lets the dialog's
// own pause run out, and until() waits for what follows. Results are read from the database as
// rows joined with '|': status, counted, difference and note for a shift, status and note for the
// closure.
class GlobalCloseTest : public RegisterDayTest {
protected:
    // Built on the first call and kept, so a test sets shifts, rights and login first and the page
    // starts from them.
    FiscalClosureScreen* page() {
        if (!_page) _page = show(new FiscalClosureScreen(registerScreenDeps(context)));
        return _page;
    }
    void pressCloseBox() {
        // A failed ASSERT leaves only this helper; the test itself goes on with its next step.
        ASSERT_TRUE(page()->card());
        click(page()->card()->findChild<QPushButton*>(QStringLiteral("closeBoxButton")));
    }
    bool closingRuns() { return context.read(isGlobalClosingInProgressProvider).state(); }
    // Beto counts his shift exactly and confirms it.
    void countBetoExactly() {
        // The modal can be on top before its totals are in, so both are waited for before anything
        // is typed.
        until([&] {
            return qobject_cast<CloseShiftModal*>(topDialog()) &&
                   qobject_cast<CloseShiftModal*>(topDialog())->totalsLoaded();
        });
        auto* cash = inDialog<QLineEdit>("closureCount_Efectivo");
        ASSERT_TRUE(cash);
        // 10200 in cash is what Beto's shift expects, the same amount the automatic close shows as
        // missing when nothing is counted.
        cash->setText(QStringLiteral("10200"));
        auto* sinpe = inDialog<QLineEdit>("closureCount_Sinpe");
        ASSERT_TRUE(sinpe);
        sinpe->setText(QStringLiteral("200"));
        settle();
        click(dialogButton("closeShiftConfirm"));
        ASSERT_TRUE(qobject_cast<ShiftClosureSummaryDialog*>(topDialog()));
        // The count is confirmed twice, in the modal and again in its summary; this second press
        // lets the closing go on.
        click(topDialog()->findChild<QPushButton*>(QStringLiteral("shiftSummaryConfirm")));
    }

    // The real backup on closing, into `folder`.
    void backUpInto(const QString& folder) {
        // Puts the service that writes files in place of the fixture's scripted one. Both callers
        // do this before the page is first shown.
        context.override(autoBackupServiceProvider, [](AppContext& c) {
            return std::make_shared<FolderAutoBackupService>(c.read(appDatabaseProvider),
                                                             c.read(databaseWorkerProvider), c.read(clockProvider));
        });
        AutoBackupSettingsDao::Changes on;
        on.enabled = true;
        on.onClosure = true;
        on.folderPath = folder;
        context.read(autoBackupSettingsDaoProvider).updateSettings(on);
    }

    // Null until page() is first called; each test has a fixture object of its own, so no page
    // carries over.
    FiscalClosureScreen* _page = nullptr;
};

TEST_F(GlobalCloseTest, WithoutAShiftOfOnesOwnTheOpenShiftsCloseAutomaticallyThenTheRegister) {
    shifts(true);
    loginAsAdmin();
    pressCloseBox();
    auto* confirm = qobject_cast<ConfirmGlobalClosureDialog*>(topDialog());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(dialogText("confirmGlobalTitle"), QStringLiteral("Turnos Pendientes Detectados"));
    // Ana's and Beto's shifts; the administrator has none, which is why no count is asked for on
    // this road.
    EXPECT_EQ(confirm->pendingShifts(), 2);
    EXPECT_EQ(topDialog()->findChildren<QLabel*>(QStringLiteral("statusRowValue")).first()->text(), "2");
    click(dialogButton("confirmGlobalFinish"));
    advance(ConfirmGlobalClosureDialog::kFinishPause);
    // Both conditions are needed: the flag is also down before the closing has begun, and the row
    // can already say closed while later steps still run.
    until([&] { return !closingRuns() && closureRow(scene.closure).startsWith("closed"); });

    // Counted nothing: the difference is the expected cash, opening included.
    EXPECT_EQ(shiftRow(scene.anaShift), "closed|0.0|-27500.0|Cierre Automático (Caja Global)");
    EXPECT_EQ(shiftRow(scene.betoShift), "closed|0.0|-10200.0|Cierre Automático (Caja Global)");
    EXPECT_EQ(closureRow(scene.closure), "closed|Cierre Global Automático (Turnos)");
    EXPECT_TRUE(logHas("🔒 [CerrarCaja] areShiftsEnabled=true activeShift=null"));
    EXPECT_TRUE(
        logHas(QStringLiteral("🔒 [CerrarCaja] _performAutomaticGlobalClose INICIO closureId=%1").arg(scene.closure)));
    EXPECT_TRUE(logHas("🔒 [CerrarCaja] saveFiscalClosureDetails completado OK"));
    // With no open closure left the page drops its card and shows the label instead, which proves
    // that it followed the close.
    EXPECT_FALSE(page()->card());
    EXPECT_TRUE(page()->findChild<QLabel*>(QStringLiteral("noOpenClosure"))->isVisible());
}

TEST_F(GlobalCloseTest, NoShiftOpenAnywhereAsksOnlyForTheGlobalClose) {
    shifts(true);
    for (qint64 shift : {scene.anaShift, scene.betoShift})
        db.connection().execute(QStringLiteral("UPDATE work_shifts SET status = 'closed' WHERE id = ?"), {shift},
                                {QStringLiteral("work_shifts")});
    loginAsAdmin();
    pressCloseBox();
    EXPECT_EQ(dialogText("confirmGlobalTitle"), QStringLiteral("Cierre de Caja Global"));
    const auto values = topDialog()->findChildren<QLabel*>(QStringLiteral("statusRowValue"));
    // Two rows are shown, the number of open shifts and the kind of close. The size is asserted
    // first because both are indexed below.
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0]->text(), "0");
    EXPECT_EQ(values[1]->text(), "Cierre Global");
}

TEST_F(GlobalCloseTest, OwnShiftCountedThenTheOtherOpenShiftsAreConfirmedAndClosedBeforeTheRegister) {
    QTemporaryDir folder;
    backUpInto(folder.path());
    shifts(true);
    // With this right the press goes directly to the warning; without it an administrator's
    // password would be asked for first.
    grant(scene.beto, {QStringLiteral("caja.cerrar")});
    login(QStringLiteral("beto"));
    pressCloseBox();
    ASSERT_TRUE(qobject_cast<SecurityWarningDialog*>(topDialog()));
    click(dialogButton("securityWarningContinue"));
    advance(SecurityWarningDialog::kContinuePause);
    countBetoExactly();
    until([&] { return qobject_cast<ConfirmGlobalClosureDialog*>(topDialog()) != nullptr; });
    auto* confirm = qobject_cast<ConfirmGlobalClosureDialog*>(topDialog());
    ASSERT_TRUE(confirm) << "Ana's shift would stay open on a closed register";
    // Only Ana's shift is left, as Beto's was closed by his count.
    EXPECT_EQ(confirm->pendingShifts(), 1);
    // The register must still be open while the question stands. Only the first field, the status,
    // is compared.
    EXPECT_EQ(closureRow(scene.closure).section('|', 0, 0), "open");
    click(dialogButton("confirmGlobalFinish"));
    advance(ConfirmGlobalClosureDialog::kFinishPause);
    until([&] { return !closingRuns() && closureRow(scene.closure).startsWith("closed"); });
    EXPECT_EQ(shiftRow(scene.betoShift).section('|', 0, 0), "closed");
    // Ana's shift is closed without a count, so its difference is 0 - 27500, just as on the road
    // without a shift of one's own.
    EXPECT_EQ(shiftRow(scene.anaShift), "closed|0.0|-27500.0|Cierre Automático (Caja Global)");
    EXPECT_TRUE(logHas(QStringLiteral("🔒 [CerrarCaja] areShiftsEnabled=true activeShift=%1").arg(scene.betoShift)));
    EXPECT_TRUE(logHas("🔒 [CerrarCaja] proceed=true"));
    EXPECT_TRUE(logHas("🔒 [CerrarCaja] shiftClosed=true context.mounted=true"));
    // The backup on closing is written on this road as on the count's.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// The program's window holds its dialog host inside the root widget, one
// level down; the roads that go on over the window must still find it.
struct NestedInFrame {
    // Changing a widget's parent hides it, so root is shown again after the move; the frame gets
    // its size and is shown first.
    explicit NestedInFrame(QWidget* root) : root(root) {
        root->setParent(&frame);
        frame.resize(1280, 800);
        frame.show();
        root->show();
        QCoreApplication::processEvents();
    }
    // Must run before the frame goes: a QWidget deletes its children, and the window belongs to
    // the fixture. The destructor's body runs before the members are destroyed, so this is in
    // time.
    ~NestedInFrame() { root->setParent(nullptr); }
    QWidget frame;
    QWidget* root;
};

// Every road that closes the register backs up, the "FINALIZAR DÍA" road
// with and without a count of one's own, in the program's window.
class FinishTheDayInTheProgramsWindow : public GlobalCloseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FinishTheDayInTheProgramsWindow, BacksUp) {
    // True takes the road with Beto's own count, false the administrator's, who has no shift.
    const bool ownShift = GetParam();
    QTemporaryDir folder;
    backUpInto(folder.path());
    // Declared after the folder and before the page is built; it is undone at the end of the test,
    // while the fixture still holds its window.
    NestedInFrame nested(window.get());
    shifts(true);
    if (ownShift) {
        grant(scene.beto, {QStringLiteral("caja.cerrar")});
        login(QStringLiteral("beto"));
    } else {
        loginAsAdmin();
    }
    pressCloseBox();
    if (ownShift) {
        click(dialogButton("securityWarningContinue"));
        advance(SecurityWarningDialog::kContinuePause);
        countBetoExactly();
        until([&] { return qobject_cast<ConfirmGlobalClosureDialog*>(topDialog()) != nullptr; });
    }
    // Both roads meet at this question; from here on the steps are the same.
    ASSERT_TRUE(qobject_cast<ConfirmGlobalClosureDialog*>(topDialog()));
    click(dialogButton("confirmGlobalFinish"));
    advance(ConfirmGlobalClosureDialog::kFinishPause);
    until([&] { return !closingRuns() && closureRow(scene.closure).startsWith("closed"); });
    // The closure can be marked closed before the backup file is there, so the file is waited for
    // separately.
    until([&] { return !QDir(folder.path()).entryList(QDir::Files).isEmpty(); });
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no backup on this road";
}

INSTANTIATE_TEST_SUITE_P(Roads, FinishTheDayInTheProgramsWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Readable suffixes, so that a failed run names its road instead of a
                             // parameter index.
                             return std::string(info.param ? "OwnShiftCounted" : "NoShiftOfOnesOwn");
                         });

// "Estás a punto de cerrar tu sesión": after the count the session is over,
// the register stays open for the next cashier.
TEST_F(GlobalCloseTest, EndingOnesShiftEndsTheSessionAsTheQuestionSays) {
    shifts(true);
    // No right is granted here, and still the question comes up directly: ending one's own shift
    // does not need the one for closing the register.
    login(QStringLiteral("beto"));
    ASSERT_TRUE(page()->card());
    click(page()->card()->findChild<QPushButton*>(QStringLiteral("closeShiftButton")));
    ASSERT_TRUE(qobject_cast<ConfirmShiftClosureDialog*>(topDialog()));
    click(dialogButton("confirmShiftContinue"));
    advance(ConfirmShiftClosureDialog::kContinuePause);
    countBetoExactly();
    // The logout follows the count with some delay, so it is waited for before the rows are read.
    until([&] { return !context.read(authProvider).state().user; });
    EXPECT_FALSE(context.read(authProvider).state().user);
    EXPECT_EQ(shiftRow(scene.betoShift).section('|', 0, 0), "closed");
    EXPECT_EQ(closureRow(scene.closure).section('|', 0, 0), "open");
}

TEST_F(GlobalCloseTest, ACancelledShiftCountLeavesEverythingOpen) {
    shifts(true);
    grant(scene.beto, {QStringLiteral("caja.cerrar")});
    login(QStringLiteral("beto"));
    pressCloseBox();
    click(dialogButton("securityWarningContinue"));
    advance(SecurityWarningDialog::kContinuePause);
    // Waits for the modal but not for its totals, so the cancel may fall while they are still
    // loading.
    until([&] { return qobject_cast<CloseShiftModal*>(topDialog()) != nullptr; });
    click(dialogButton("closeShiftCancel"));
    advance(100ms);
    // No dialog may remain, neither the count nor the question about the other shifts.
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(shiftRow(scene.betoShift).section('|', 0, 0), "open");
    EXPECT_EQ(closureRow(scene.closure).section('|', 0, 0), "open");
    EXPECT_TRUE(logHas("🔒 [CerrarCaja] shiftClosed=false context.mounted=true"));
    advance(CloseShiftModal::kLoadPause);  // the count's own pause runs out
}

TEST_F(GlobalCloseTest, TheWarningSaysTheExitLocksAndTwoPressesOpenOneCount) {
    ASSERT_TRUE(settings().updateBlockClosingExit(true).ok());
    // Shifts are not switched on in this test, so the warning leads to the register's own count,
    // ClosureDetailModal, and not to a shift's.
    loginAsAdmin();
    pressCloseBox();
    ASSERT_TRUE(qobject_cast<SecurityWarningDialog*>(topDialog()));
    EXPECT_EQ(topDialog()->findChild<QLabel*>(QStringLiteral("securityWarningIcon"))->property("iconName"),
              QStringLiteral("lock_clock"));
    EXPECT_TRUE(dialogText("securityWarningText").contains("se bloqueará la salida"));
    QPushButton* go = dialogButton("securityWarningContinue");
    click(go);
    click(go);
    // Twice the pause gives a second press time to open its own count, if it were taken; the host
    // must hold just one dialog.
    advance(SecurityWarningDialog::kContinuePause * 2);
    EXPECT_EQ(host->count(), 1);
    EXPECT_TRUE(qobject_cast<ClosureDetailModal*>(topDialog()));
}

TEST_F(GlobalCloseTest, AFailureAfterTheCloseStillEndsTheDayAndAClosedClosureIsNotClosedAgain) {
    shifts(true);
    // The backup throws when asked, after the closure has been stored.
    backup.failAsking = true;
    loginAsAdmin();
    pressCloseBox();
    click(dialogButton("confirmGlobalFinish"));
    advance(ConfirmGlobalClosureDialog::kFinishPause);
    until([&] { return !closingRuns() && closureRow(scene.closure).startsWith("closed"); });
    // A warning toast: the day is closed, and only a later step went wrong.
    EXPECT_EQ(toast->kind(), ToastKind::warning) << toastText().toStdString();
    EXPECT_FALSE(page()->card()) << "the register state was not reloaded";

    // An old card's press on the closed closure starts nothing.
    test_support::drive(
        GlobalClose::handleGlobalClose(page(), registerScreenDeps(context), scene.closure, true, std::nullopt), timers);
    // The card is gone, so the handler was called directly with the old closure id; no dialog
    // means that it stopped at the closed state.
    EXPECT_EQ(host->count(), 0);
}

TEST_F(GlobalCloseTest, CloseBoxWithoutTheKeyAsksTheAdministratorAndGoesOnInTheUsersName) {
    login(QStringLiteral("beto"));
    QPushButton* closeBox = page()->card()->findChild<QPushButton*>(QStringLiteral("closeBoxButton"));
    // Locked is a property, not a disabled button: the press still works and leads to the
    // administrator's question.
    EXPECT_TRUE(closeBox->property("locked").toBool());
    pressCloseBox();
    // unlockWith() gives true for the wrong password and false for the right one below. After the
    // refusal the dialog is still there to be cancelled.
    EXPECT_TRUE(unlockWith(QStringLiteral("000000")));
    click(dialogButton("adminUnlockCancel"));
    EXPECT_EQ(host->count(), 0);

    pressCloseBox();
    EXPECT_FALSE(unlockWith(QString::fromLatin1(kPassword)));
    EXPECT_TRUE(qobject_cast<SecurityWarningDialog*>(topDialog()));
    // The administrator's password lets this press go on but changes no login: Beto stays the
    // user, and no administrator session is left running.
    EXPECT_EQ(context.read(authProvider).state().user->username, "beto");
    EXPECT_FALSE(context.read(authProvider).state().adminSessionUntil);
}

}  // namespace
