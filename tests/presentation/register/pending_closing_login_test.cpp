/*
 * Logs a user in while a register closing was left unfinished, and checks which dialog or toast
 * meets her and whether she gets in. A test first puts the settings, closures and shifts in place
 * through the providers, then calls logIn(), because the check made after the login works on that
 * stored state. The closing detail and the shift count have to be finished: cancelling one logs
 * her out again. The offer of owed steps and the stale mark's toast do not keep her out. Outcomes
 * are read back from the auth state, the repositories and the settings.
 */
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/shell_fixture.h"
#include "support/qstring_printer.h"

#include "infrastructure/database/app_database.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/closing/pending_closing_check.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"

#include "presentation/widgets/common/app_dialog.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Each test on its own database file: a register or shift one test leaves
// open must not be found by the next.
class PendingClosingLogin : public ::testing::Test {
protected:
    // The closing is marked as in process before each test, as a run cut off in the middle would
    // leave the setting. A test that needs the mark off has to clear it itself. The checks here
    // are EXPECT because a fatal ASSERT returns from its function and cannot be used in a
    // constructor.
    PendingClosingLogin() {
        shell.accounts.add("maria", "cajera1");
        GeneralSettingsNotifier& general = shell.context.read(generalSettingsProvider);
        EXPECT_TRUE(general.setClosingProcessStatus(true).ok());
    }
    void shifts(bool on) { EXPECT_TRUE(shell.context.read(generalSettingsProvider).updateEnableShifts(on).ok()); }
    qint64 openRegister() { return shell.context.read(fiscalClosureProvider).openClosure(10000); }
    // Maria's shift, or another user's.
    qint64 openShift(qint64 closure, qint64 user = 1) {
        // The owner is an argument here, so a shift can be put in place before anyone has logged
        // in, and for somebody other than the user who will.
        return shell.context.read(workShiftRepositoryProvider).openShift(closure, QStringLiteral("Turno"), user, 10000);
    }
    // The administrator's shift from the opening, opened before hers.
    qint64 openOthersShift(qint64 closure) {
        // With OR IGNORE a second call on the same database keeps the row with id 7 instead of
        // failing on it.
        database.connection().execute(
            QStringLiteral("INSERT OR IGNORE INTO users (id, username, password_hash, is_active, created_at) "
                           "VALUES (7, 'admin2', 'x', 1, 1700000000)"),
            {}, {QStringLiteral("users")});
        return openShift(closure, 7);
    }
    // Takes a shift count through both of its dialogs, the count and then the summary that
    // confirms it. A failed ASSERT leaves only this helper, not the test that called it, so the
    // caller still checks the stored statuses itself.
    void countAndConfirm() {
        auto* modal = shell.find<CloseShiftModal>("closeShiftModal");
        ASSERT_TRUE(modal);
        // The totals load while time moves on, so the confirm button is clicked only once they are
        // in.
        shell.advanceUntil([&] { return modal->totalsLoaded(); });
        QTest::mouseClick(shell.find<QPushButton>("closeShiftConfirm"), Qt::LeftButton);
        shell.settle();
        auto* summary = shell.find<ShiftClosureSummaryDialog>("shiftClosureSummaryDialog");
        ASSERT_TRUE(summary);
        QTest::mouseClick(summary->findChild<QPushButton*>("shiftSummaryConfirm"), Qt::LeftButton);
        shell.settle();
    }
    // Everything the login should find must be stored before this call. It ends with the modal,
    // the offer or the toast on screen, and the login dialog may still be showing behind it.
    void logIn() {
        shell.start("/inicio");
        shell.advance(200ms);
        ASSERT_TRUE(LoginDialog::isShowing());
        ASSERT_TRUE(test_support::logIn(shell.root.get(), shell.timers, shell.auth(), "maria", "cajera1"));
        // Gives the check after the login time to put up its dialog or toast, and stops while the
        // toast can still be read.
        shell.advance(1300ms);
    }
    // A toast that is missing and one that is already hidden both answer an empty string, so a
    // match with a text also proves that it is visible.
    QString toastText() {
        auto* toast = shell.root->findChild<Toast*>();
        return toast && toast->isVisible() ? toast->text() : QString();
    }
    QString shiftStatus(qint64 shift) {
        return shell.context.read(workShiftRepositoryProvider).getShiftById(shift)->status;
    }

    // The order matters: members are destroyed from the last to the first, so the shell goes
    // before the database it uses, and the database before the directory that holds its file.
    QTemporaryDir dir;
    AppDatabase database{AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("app_database.sqlite")))};
    ShellFixture shell{true, &database};
};

}  // namespace

// With shifts off there is no count to make first, so the login goes straight to the closing
// detail.
TEST_F(PendingClosingLogin, WithoutAnOpenShiftTheInterruptedClosingMustBeFinished) {
    shifts(false);
    const qint64 closure = openRegister();
    logIn();
    auto* modal = shell.find<ClosureDetailModal>("closureDetailModal");
    ASSERT_TRUE(modal);
    EXPECT_EQ(toastText(), "Cierre de caja pendiente. Debe finalizarlo para acceder.");
    EXPECT_TRUE(shell.find<QWidget>("closureInterruptedPanel")->isVisible());
    // She is already signed in while the modal waits, so cancelling it has to take the session
    // back.
    ASSERT_TRUE(shell.auth().state().user);

    QTest::mouseClick(shell.find<QPushButton>("closureCancel"), Qt::LeftButton);
    shell.settle();
    EXPECT_FALSE(shell.auth().state().user);  // refused: logged out, the login stays
    EXPECT_TRUE(LoginDialog::isShowing());
    // Refusing changes nothing in the closure itself; it is still open afterwards.
    EXPECT_EQ(shell.context.read(fiscalClosureRepositoryProvider).getById(closure)->status, ClosureStatus::open);
}

// The mark and the open register are the same as without shifts, but Maria's own open shift comes
// first: its count is shown and the closing detail is not.
TEST_F(PendingClosingLogin, AnOpenShiftIsCountedInsteadOfTheClosing) {
    shifts(true);
    const qint64 shift = openShift(openRegister());
    logIn();
    EXPECT_FALSE(shell.find<ClosureDetailModal>("closureDetailModal"));
    ASSERT_TRUE(shell.find<CloseShiftModal>("closeShiftModal"));
    EXPECT_EQ(toastText(), "Se detectó un turno abierto. Debe cerrarlo para continuar con el cierre de caja.");
    ASSERT_TRUE(shell.auth().state().user);

    QTest::mouseClick(shell.find<QPushButton>("closeShiftCancel"), Qt::LeftButton);
    shell.settle();
    EXPECT_FALSE(shell.auth().state().user);  // leaving the count is a refusal
    EXPECT_TRUE(LoginDialog::isShowing());
    EXPECT_EQ(shiftStatus(shift), "open");
    shell.advance(CloseShiftModal::kLoadPause);  // the count's own pause runs out
}

// Another user's shift opened first (the administrator's, from the opening)
// is not hers to count; after her own count she is told the day is not closed.
TEST_F(PendingClosingLogin, TheUsersOwnShiftIsCountedAndSheIsToldTheRegisterStaysOpen) {
    shifts(true);
    const qint64 closure = openRegister();
    const qint64 others = openOthersShift(closure);
    const qint64 own = openShift(closure);
    logIn();
    countAndConfirm();
    // Waits for either ending, the notice or the login gone. If the notice never came, the wait
    // still ends and the ASSERT below fails with its own message.
    shell.advanceUntil([&] { return shell.find<AppDialog>("appDialog") || !LoginDialog::isShowing(); });
    EXPECT_EQ(shiftStatus(own), "closed");
    EXPECT_EQ(shiftStatus(others), "open");
    auto* told = shell.find<AppDialog>("appDialog");
    ASSERT_TRUE(told) << "she would land on the register without a word";
    EXPECT_EQ(told->findChild<QLabel*>("appDialogTitle")->text(), QStringLiteral("La caja sigue abierta"));
    EXPECT_EQ(told->findChild<QLabel*>("appDialogMessage")->text(), QString::fromUtf8(kRegisterStillOpenMessage));
    // The login stays up behind the notice and closes only after it is confirmed.
    EXPECT_TRUE(LoginDialog::isShowing());
    QTest::mouseClick(told->findChild<QPushButton*>("appDialogConfirm"), Qt::LeftButton);
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    ASSERT_TRUE(shell.auth().state().user);
    // Her count closed her shift alone; the register stays open with the other shift in it.
    EXPECT_EQ(shell.context.read(fiscalClosureRepositoryProvider).getById(closure)->status, ClosureStatus::open);
}

// Runs once with the mark set and once without, which shows that the record of owed steps is
// enough to bring the offer. Both rounds share one shell and one database, so each has to end with
// its closure closed, the record gone and the user logged out.
TEST_F(PendingClosingLogin, AClosingCutOffAfterItsCloseIsNamedAndItsReportOfferedAtTheNextLogin) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        EXPECT_TRUE(shell.context.read(generalSettingsProvider).setClosingProcessStatus(marked).ok());
        const qint64 closed = openRegister();
        shell.context.read(fiscalClosureProvider)
            .updateClosure(closed, QDateTime::currentDateTime(), QStringLiteral("ok"));
        // What a run killed right after the close leaves.
        ASSERT_TRUE(ClosingAfterStepsFile::write({closed, true, true, true}));
        logIn();
        EXPECT_FALSE(shell.find<ClosureDetailModal>("closureDetailModal"));
        auto* offer = shell.find<AppDialog>("appDialog");
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->findChild<QLabel*>("appDialogTitle")->text(), QStringLiteral("Cierre de caja interrumpido"));
        EXPECT_TRUE(offer->findChild<QLabel*>("appDialogMessage")
                        ->text()
                        .startsWith(QStringLiteral("El cierre de caja #%1 quedó guardado").arg(closed)));
        QTest::mouseClick(offer->findChild<QPushButton*>("appDialogConfirm"), Qt::LeftButton);
        shell.advanceUntil([] { return !LoginDialog::isShowing(); });
        ASSERT_TRUE(shell.auth().state().user);
        // Confirming uses the record up; left on disk, it would still be there in the second
        // round.
        EXPECT_FALSE(ClosingAfterStepsFile::read());
        EXPECT_FALSE(shell.context.read(generalSettingsProvider).state().value()->isClosingInProcess);
        // The next round's logIn() asserts that the login dialog is showing, so the session has to
        // end here.
        shell.auth().logout();
        shell.settle();
    }
}

// The mark outlived what it stood for: the closing was stored before the
// interruption, a shift's count was, or nothing was ever open. One message
// says so, nothing has to be finished, the mark goes.
struct StaleMark {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    bool shiftsOn;
    // What the mark left behind. nothingOpen has no branch in the test, since a new database
    // already is that state.
    enum { nothingOpen, registerClosed, shiftCounted, othersShiftOpen } state;
};

// Adds only the parameter interface, because the fixture already derives from ::testing::Test and
// TestWithParam would bring that base in a second time.
class StaleMarkLogin : public PendingClosingLogin, public ::testing::WithParamInterface<StaleMark> {};

// Each branch builds one leftover state and notes the message it should bring; the checks after
// the login are the same for all of them.
TEST_P(StaleMarkLogin, SaysWhatHappenedAndLetsTheUserIn) {
    const StaleMark& c = GetParam();
    shifts(c.shiftsOn);
    // The message for a mark with no closure to name; the branches below replace it where
    // something was stored.
    QString told = interruptedClosingMessage(std::nullopt);
    // Filled only where the register stays open, so that the end of the test can check that the
    // login did not close it.
    std::optional<qint64> open;
    if (c.state == StaleMark::registerClosed) {
        const qint64 closed = openRegister();
        shell.context.read(fiscalClosureProvider)
            .updateClosure(closed, QDateTime::currentDateTime(), QStringLiteral("ok"));
        told = interruptedClosingMessage(closed);
    } else if (c.state == StaleMark::shiftCounted) {
        open = openRegister();
        const qint64 shift = openShift(*open);
        // The amounts repeat the 10000 the shift was opened with. Only the shift is counted and
        // closed; the register around it stays open.
        shell.context.read(fiscalClosureProvider)
            .closeCurrentShift({{QStringLiteral("Efectivo"), 10000}}, {{QStringLiteral("Efectivo"), 10000}}, QString(),
                               shift, 0, 10000);
        told = QString::fromUtf8(kShiftCountedMessage);
    } else if (c.state == StaleMark::othersShiftOpen) {
        open = openRegister();
        // Maria has no shift of her own here, so there is nothing for her to count, and the
        // message is the one for a count already stored.
        openOthersShift(*open);
        told = QString::fromUtf8(kShiftCountedMessage);
    }
    logIn();
    EXPECT_FALSE(shell.find<ClosureDetailModal>("closureDetailModal"));
    EXPECT_FALSE(shell.find<CloseShiftModal>("closeShiftModal"));
    EXPECT_EQ(toastText(), told);
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    ASSERT_TRUE(shell.auth().state().user);
    // The mark has to go with this login, or the same message would meet her at the next one.
    EXPECT_FALSE(shell.context.read(generalSettingsProvider).state().value()->isClosingInProcess);
    if (open) {
        EXPECT_EQ(shell.context.read(fiscalClosureRepositoryProvider).getById(*open)->status, ClosureStatus::open);
    }
}

// A closed register is tried with shifts off and on, because the switch must not change the
// outcome once the closing is stored.
INSTANTIATE_TEST_SUITE_P(Cases, StaleMarkLogin,
                         ::testing::Values(StaleMark{"NothingOpen", true, StaleMark::nothingOpen},
                                           StaleMark{"ClosedWithoutShifts", false, StaleMark::registerClosed},
                                           StaleMark{"ClosedWithShifts", true, StaleMark::registerClosed},
                                           StaleMark{"ShiftCounted", true, StaleMark::shiftCounted},
                                           StaleMark{"OnlyAnotherUsersShiftOpen", true, StaleMark::othersShiftOpen}),
                         [](const ::testing::TestParamInfo<StaleMark>& info) { return std::string(info.param.name); });
