// The register's confirm-with-spinner questions: Cancel says no at once, the
// confirm press goes busy and says yes only after the dialog's pause.

#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/current_closure/confirm_global_closure_dialog.h"
#include "presentation/screens/register/current_closure/security_warning_dialog.h"
#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"

#include "core/providers/time_providers.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <functional>

using namespace std::chrono_literals;

namespace {

// One row of the table: the object names of a dialog and its two buttons, the pause it is expected
// to keep, and a function that opens it. The names must match the objectName values exactly,
// because the test finds the widgets only by them.
struct BusyConfirmCase {
    const char* dialog;
    const char* cancel;
    const char* confirm;
    std::chrono::milliseconds pause;
    // Gives the differently shaped show functions one signature, so a single loop can open each
    // dialog and await its bool.
    std::function<QCoro::Task<bool>(QWidget*, AppContext&)> ask;
};

const BusyConfirmCase kBusyConfirmCases[] = {
    {"confirmShiftClosureDialog", "confirmShiftCancel", "confirmShiftContinue",
     ConfirmShiftClosureDialog::kContinuePause,
     [](QWidget* window, AppContext& c) { return ConfirmShiftClosureDialog::show(window, c.read(timersProvider)); }},
    {"securityWarningDialog", "securityWarningCancel", "securityWarningContinue", SecurityWarningDialog::kContinuePause,
     [](QWidget* window, AppContext& c) { return SecurityWarningDialog::show(window, registerScreenDeps(c)); }},
    {"confirmGlobalClosureDialog", "confirmGlobalCancel", "confirmGlobalFinish",
     ConfirmGlobalClosureDialog::kFinishPause,
     [](QWidget* window, AppContext& c) { return ConfirmGlobalClosureDialog::show(window, registerScreenDeps(c), 1); }},
    {"confirmFiscalClosureDialog", "confirmClosureCancel", "confirmClosureConfirm",
     ConfirmFiscalClosureDialog::kConfirmPause,
     [](QWidget* window, AppContext& c) {
         return showConfirmFiscalClosureDialog(window, registerScreenDeps(c), false, -25.5);
     }},
};

class BusyConfirmDialogs : public CashScreensTest {
protected:
    BusyConfirmDialogs() {
        window->show();
        settle();
    }
    // Used twice per case. Clearing the answer first matters for the second opening: the false
    // left by Cancel would otherwise still be there when the test checks that nothing has been
    // answered yet.
    void open(const BusyConfirmCase& shown) {
        answer.reset();
        running.emplace(run(shown));
        settle();
    }
    // The reference stays valid across the suspension because it points into the static table. A
    // temporary case passed here would dangle once the coroutine waits.
    QCoro::Task<void> run(const BusyConfirmCase& shown) {
        QCoro::Task<bool> asking = shown.ask(window.get(), context);
        answer = co_await std::move(asking);
    }

    // Holds the pending question between the clicks; opening the next dialog replaces it.
    std::optional<QCoro::Task<void>> running;
    std::optional<bool> answer;
};

}  // namespace

TEST_F(BusyConfirmDialogs, CancelSaysNoAndConfirmSaysYesAfterItsPause) {
    for (const BusyConfirmCase& shown : kBusyConfirmCases) {
        SCOPED_TRACE(shown.dialog);
        open(shown);
        ASSERT_TRUE(topDialog());
        EXPECT_EQ(topDialog()->objectName(), QString::fromLatin1(shown.dialog));
        click(inDialog<QPushButton>(shown.cancel));
        // No manual time has passed since the opening, so this also proves that Cancel has no
        // pause.
        EXPECT_EQ(answer, std::optional<bool>(false));

        open(shown);
        auto* dialog = qobject_cast<BusyConfirmDialog*>(topDialog());
        ASSERT_TRUE(dialog);
        click(inDialog<QPushButton>(shown.confirm));
        // While busy the dialog cannot be cancelled any more, and the confirm button has given up
        // its text.
        EXPECT_TRUE(dialog->isBusy());
        EXPECT_FALSE(inDialog<QPushButton>(shown.cancel)->isEnabled());
        EXPECT_TRUE(inDialog<QPushButton>(shown.confirm)->text().isEmpty());
        // Stops one millisecond short of the pause, then adds that last one, so a shorter or a
        // longer pause both fail.
        timers.advance(shown.pause - 1ms);
        settle();
        EXPECT_FALSE(answer);
        timers.advance(1ms);
        settle();
        EXPECT_EQ(answer, std::optional<bool>(true));
    }
}
