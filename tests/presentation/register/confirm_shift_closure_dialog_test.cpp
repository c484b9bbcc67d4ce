// The register card's question before a shift count.

#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"
#include "presentation/register/cash_screens_fixture.h"

#include <gtest/gtest.h>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

class ConfirmShiftClosure : public CashScreensTest {
protected:
    ConfirmShiftClosure() {
        window->show();
        settle();
    }
    void open() {
        answer.reset();
        running.emplace(run());
        settle();
    }
    // Runs up to the co_await and waits there for the dialog, so answer stays empty until the user
    // has chosen.
    QCoro::Task<void> run() {
        QCoro::Task<bool> asking = ConfirmShiftClosureDialog::show(window.get(), timers);
        answer = co_await std::move(asking);
    }

    // Holds the task while the dialog is open; the next open() replaces it.
    std::optional<QCoro::Task<void>> running;
    std::optional<bool> answer;
};

}  // namespace

TEST_F(ConfirmShiftClosure, CancelSaysNoAndContinueSaysYesAfterItsPause) {
    open();
    click(inDialog<QPushButton>("confirmShiftCancel"));
    EXPECT_EQ(answer, std::optional<bool>(false));

    open();
    auto* dialog = qobject_cast<ConfirmShiftClosureDialog*>(topDialog());
    ASSERT_TRUE(dialog);
    click(inDialog<QPushButton>("confirmShiftContinue"));
    // The yes is held back for a short pause, 200 ms of manual time being enough. Until then the
    // dialog is busy and cancel is disabled, so a second, contrary answer cannot come in between.
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(inDialog<QPushButton>("confirmShiftCancel")->isEnabled());
    EXPECT_FALSE(answer);
    timers.advance(200ms);
    settle();
    EXPECT_EQ(answer, std::optional<bool>(true));
}
