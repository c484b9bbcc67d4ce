/*
 * Drives the closing dialog by keys, clicks and typed counts, and checks both what it shows and
 * what the database holds afterwards. open() starts a coroutine that awaits the dialog, so the
 * test keeps control while the dialog is up and learns of its end through finished and result.
 * Settings, register and sales are prepared before that, and some tests change the data while the
 * dialog is open to see it follow. Waits pass on manual timers, so a step of 299 ms and one of 10
 * ms can show on which side of a delay something happens.
 */
#include "closing_fixture.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/register/count_modal_driver.h"

#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/closing/closure_detail_table.h"
#include "presentation/screens/register/closing/closure_total_section.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/widgets/add_observation_dialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

// The base classes supply the lookups, typing and clicking; this class adds the start of the
// closing dialog and its answer.
class ClosureModal : public CountModalDriver<ClosingTest> {
protected:
    // The window must be shown first, because isVisible() is false for a widget whose ancestors
    // are not shown, and many checks below rely on it.
    ClosureModal() {
        window->show();
        settle();
    }

    // The timer step of 0 ms runs work that is due at once on the manual timers, which would
    // otherwise wait for the first advance. Assigning running drops the task before it, so a
    // second open() belongs after the first dialog has ended. The result is null when another kind
    // of dialog is on top.
    ClosureDetailModal* open(bool interrupted = false) {
        running = run(interrupted);
        settle();
        timers.advance(0ms);
        settle();
        return qobject_cast<ClosureDetailModal*>(topDialog());
    }
    // Sets finished after result, so a test that sees the flag can read the answer.
    QCoro::Task<void> run(bool interrupted) {
        QCoro::Task<std::optional<bool>> shown =
            ClosureDetailModal::present(window.get(), registerScreenDeps(context), interrupted);
        result = co_await std::move(shown);
        finished = true;
    }
    QString differenceShown() { return inDialog<QLabel>("closureDifference")->text(); }
    // Reads the database and not the notifier's state, so it tells what a restarted program would
    // find.
    bool storedClosingInProcess() { return db.generalSettingsDao().getSettings().isClosingInProcess; }

    QCoro::Task<void> running;
    // Empty while the dialog is up and also after leaving without a closing; finished tells the
    // two apart.
    std::optional<bool> result;
    bool finished = false;
};

}  // namespace

// Escape and the cancel button are tried in turn on the same register, which must still be open
// after both.
TEST_F(ClosureModal, WithoutTheExitLockCancelAndEscapeLeaveWithNothing) {
    const qint64 closure = openRegister(15000);
    ClosureDetailModal* modal = open();
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->exitLocked());
    EXPECT_EQ(inDialog<QLabel>("closureOpening")->text(), QStringLiteral("Monto apertura: ₡15,000.00"));
    EXPECT_FALSE(inDialog<QWidget>("closureInterruptedPanel")->isVisible());
    auto* cancel = inDialog<QPushButton>("closureCancel");
    ASSERT_TRUE(cancel->isVisible());
    // The key goes to the count field, where a user would be typing, so the field must not keep
    // Escape to itself.
    QTest::keyClick(count("Efectivo"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(finished);
    // This checks that the optional is empty. An answer of false would hold a value and fail here.
    EXPECT_FALSE(result);

    // open() does not clear the flag, so without this the second half would pass on the first
    // dialog's end.
    finished = false;
    open();
    click(inDialog<QPushButton>("closureCancel"));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(result);
    EXPECT_EQ(stored(closure).status, ClosureStatus::open);
}

// The mark is stored as soon as the dialog opens and not first when the user confirms, so a
// program that ends in between still leaves it behind.
TEST_F(ClosureModal, TheExitLockKeepsTheUserInAndMarksTheClosingInProcess) {
    general([](GeneralSettingsModel& s) { s.blockClosingExit = true; });
    openRegister();
    ClosureDetailModal* modal = open(true);
    ASSERT_TRUE(modal);
    EXPECT_TRUE(modal->exitLocked());
    EXPECT_TRUE(storedClosingInProcess());
    EXPECT_FALSE(inDialog<QPushButton>("closureCancel")->isVisible());
    EXPECT_TRUE(inDialog<QWidget>("closureInterruptedPanel")->isVisible());
    // Both the field and the dialog get the key, since a field that swallowed Escape would hide a
    // dialog that still obeys it.
    QTest::keyClick(count("Efectivo"), Qt::Key_Escape);
    QTest::keyClick(modal, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(finished);
    EXPECT_EQ(topDialog(), modal);
}

TEST_F(ClosureModal, ObservationAddEditAndEmpty) {
    openRegister();
    ClosureDetailModal* modal = open();
    auto* add = inDialog<QPushButton>("closureAddObservation");
    // Looks up the field on each call, because every use follows a click that has just opened the
    // note dialog.
    auto write = [&](const QString& text) {
        auto* field = qobject_cast<QPlainTextEdit*>(inDialog<QPlainTextEdit>("addObservationField"));
        ASSERT_TRUE(field);
        field->setPlainText(text);
        click(inDialog<QPushButton>("addObservationSave"));
    };
    // A new empty note changes nothing.
    click(add);
    // Blanks count as empty, so no note of three spaces is kept and the add button stays.
    write("   ");
    EXPECT_FALSE(modal->observation());
    EXPECT_TRUE(add->isVisible());

    click(add);
    // 162 characters go in and the first 150 stay, so the two blanks at the end fall away with the
    // surplus.
    write(QString(160, u'a') + "  ");
    ASSERT_TRUE(modal->observation());
    EXPECT_EQ(modal->observation()->size(), 150);  // the field keeps what the result rows can hold

    click(modal->findChild<QPushButton*>("closureEditObservation"));
    // Editing starts from the 150 characters kept, not from the text as it was typed.
    EXPECT_EQ(inDialog<QPlainTextEdit>("addObservationField")->toPlainText(), QString(150, u'a'));
    write("  Faltó cambio  ");
    EXPECT_EQ(*modal->observation(), "Faltó cambio");
    EXPECT_EQ(modal->findChild<QLabel*>("closureObservationText")->text(), "Observación: Faltó cambio");
    EXPECT_FALSE(add->isVisible());

    click(modal->findChild<QPushButton*>("closureEditObservation"));
    click(inDialog<QPushButton>("addObservationCancel"));
    EXPECT_EQ(*modal->observation(), "Faltó cambio");

    // Clearing a note that exists removes it and brings the add button back, unlike the cancel
    // above, which left the note as it was.
    click(modal->findChild<QPushButton*>("closureEditObservation"));
    write("");
    EXPECT_FALSE(modal->observation());
    EXPECT_TRUE(add->isVisible());
}

// The sales make 1,400 expected. Nothing counted gives -1,400, then 1,500 in cash gives +100 and
// 400 by card +500. The 500 added afterwards raises the expected total to 1,900, equal to the
// counts, so the line turns to OK.
TEST_F(ClosureModal, TheDifferenceFollowsTheCountsAndNewMovements) {
    account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1000), paid(card, 400)});
    ClosureDetailModal* modal = open();
    EXPECT_EQ(differenceShown(), "-₡1,400.00");
    type("Efectivo", "1500");
    EXPECT_EQ(count("Efectivo")->text(), "1,500");
    EXPECT_EQ(differenceShown(), "+₡100.00");
    type("Tarjeta", "400");
    EXPECT_EQ(differenceShown(), "+₡500.00");
    EXPECT_DOUBLE_EQ(modal->difference(), 500);

    // Money added meanwhile is expected too.
    context.read(cashMovementProvider)
        .addMovement(closure, QStringLiteral("Cambio"), false, cash, 500, QStringLiteral("add"));
    // The open dialog takes up the movement through queued work, so events and timers have to run
    // before the figures are read.
    settle();
    timers.advance(0ms);
    settle();
    EXPECT_EQ(differenceShown(), "OK");
    EXPECT_EQ(inDialog<QLabel>("closureExpectedTotal")->text(), "₡1,900.00");
}

// The table is already on screen when SINPE comes into being, so its row has to be added to a live
// table and joined to the order in which the arrow keys move.
TEST_F(ClosureModal, AMethodThatAppearsLaterGetsItsFieldAndArrows) {
    account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1000)});
    open();
    auto* table = inDialog<ClosureDetailTable>("closureDetailTable");
    ASSERT_TRUE(table);
    const int before = table->rowCount();
    table->fieldAt(0)->setFocus();
    // Up in the first row stays there and does not wrap to the last.
    QTest::keyClick(table->fieldAt(0), Qt::Key_Up);
    EXPECT_EQ(window->focusWidget(), table->fieldAt(0));

    const qint64 sinpe = db.paymentMethodDao().insertPaymentMethod(PaymentMethodModel{0, "SINPE", true, false});
    context.read(cashMovementProvider).addMovement(closure, std::nullopt, false, sinpe, 300, QStringLiteral("add"));
    settle();
    timers.advance(0ms);
    settle();
    ASSERT_EQ(table->rowCount(), before + 1);
    QLineEdit* last = table->fieldAt(table->rowCount() - 1);
    // The new row must be the last one, because the arrow checks below start from the row just
    // before it.
    ASSERT_EQ(last, count("SINPE"));
    table->fieldAt(table->rowCount() - 2)->setFocus();
    QTest::keyClick(table->fieldAt(table->rowCount() - 2), Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), last);
    // Down in the last row keeps the focus, the counterpart of Up in the first.
    QTest::keyClick(last, Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), last);
}

TEST_F(ClosureModal, HiddenAmountsForSellersAndTheUnlock) {
    // Both settings are needed, since hideCashInClosing has no effect while showCurrentSaleData is
    // off. The user must also not be admin, who sees the amounts anyway.
    general([](GeneralSettingsModel& s) {
        s.showCurrentSaleData = true;
        s.hideCashInClosing = true;
    });
    account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    const qint64 sinpe = db.paymentMethodDao().insertPaymentMethod(PaymentMethodModel{0, "SINPE", true, false});
    // A renamed method holds its money all the same.
    db.paymentMethodDao().updatePaymentMethod(PaymentMethodModel{card, "Tarjeta de crédito", true, false});
    openRegister();
    sell({}, {paid(cash, 1000), paid(card, 200), paid(sinpe, 300)});
    open();
    auto* table = inDialog<ClosureDetailTable>("closureDetailTable");
    EXPECT_TRUE(inDialog<QLabel>("closureHiddenNotice")->isVisible());
    int locks = 0;
    QStringList shown;
    // findChildren returns hidden widgets as well, so visibility decides which locks and amounts
    // count. Three methods hold money, the renamed one included, so three locks are expected and
    // no amount.
    for (auto* badge : table->findChildren<QPushButton*>("closingLockedBadge"))
        if (badge->isVisible()) ++locks;
    for (auto* label : table->findChildren<QLabel*>("closureRowExpected"))
        if (label->isVisible()) shown << label->text();
    EXPECT_EQ(locks, 3);
    EXPECT_EQ(shown, QStringList{});
    auto* totals = inDialog<ClosureTotalSection>("closureTotalSection");
    EXPECT_TRUE(totals->expectedHidden());
    // 5,000 against 1,500 expected is a surplus of 3,500, but the line gives just the word, so the
    // expected amount cannot be worked out from it.
    type("Efectivo", "5000");
    EXPECT_EQ(differenceShown(), "SOBRANTE");
}

TEST_F(ClosureModal, ClosingEndsWithTrue800msAfterTheMessage) {
    // The exit lock makes the dialog store the in-process mark, so the last check sees a mark
    // removed and not one that was never set.
    general([](GeneralSettingsModel& s) { s.blockClosingExit = true; });
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1000)});
    ClosureDetailModal* modal = open();
    type("Efectivo", "1000");
    click(inDialog<QPushButton>("closureConfirm"));
    auto* confirm = qobject_cast<ConfirmFiscalClosureDialog*>(topDialog());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->property("closingCase").toString(), "¿Deseas cerrar la caja actual?");
    click(inDialog<QPushButton>("confirmClosureConfirm"));
    advance(300ms);
    EXPECT_TRUE(modal->isSaving() || finished);
    EXPECT_EQ(toastText(), "Cierre fiscal completado");
    // The flag stays up during the pause after the message, while the dialog is still open, and is
    // down once the dialog has ended.
    EXPECT_TRUE(context.read(isGlobalClosingInProgressProvider).state());
    // The message is up after 300 ms and the 800 ms follow the confirmation's answer at about that
    // time. At 1,090 ms the dialog is still there, at 1,110 ms it is gone.
    advance(790ms);
    EXPECT_FALSE(finished);
    advance(20ms);
    ASSERT_TRUE(finished);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_EQ(stored(closure).balanceStatus, "ok");
    EXPECT_FALSE(context.read(fiscalClosureProvider).state().openClosure);
    EXPECT_FALSE(context.read(isGlobalClosingInProgressProvider).state());
    EXPECT_FALSE(storedClosingInProcess());
}

// The amount is checked before the confirmation is asked, so a refusal leaves the register open
// and the text in place to be corrected.
TEST_F(ClosureModal, ACountAboveTheLargestAmountIsRefusedAndKept) {
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1000)});
    ClosureDetailModal* modal = open();
    type("Efectivo", "99999999999999.99");
    // Taken from the field after typing, because the field groups the digits and the text differs
    // from what was sent.
    const QString typed = count("Efectivo")->text();
    click(inDialog<QPushButton>("closureConfirm"));
    EXPECT_EQ(topDialog(), modal) << "no confirmation is asked";
    EXPECT_EQ(toastText(), "El monto no puede ser mayor a ₡999,999,999.99.");
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_EQ(count("Efectivo")->text(), typed);
    EXPECT_EQ(stored(closure).status, ClosureStatus::open);
}

TEST_F(ClosureModal, ARoutineErrorKeepsTheDialogForAnotherTry) {
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 100)});
    // With this table gone the closing fails in its database work. The register must then still be
    // open, not closed without its result rows.
    db.connection().execute(QStringLiteral("DROP TABLE fiscal_closure_details"));
    ClosureDetailModal* modal = open();
    click(inDialog<QPushButton>("closureConfirm"));
    click(inDialog<QPushButton>("confirmClosureConfirm"));
    // 400 ms go past the 300 ms the confirmation takes to answer, so the closing has run and
    // failed by now.
    advance(400ms);
    EXPECT_TRUE(toastText().startsWith("Error: ")) << toastText().toStdString();
    EXPECT_FALSE(finished);
    // Another try needs all three: saving ended, the button enabled and the global flag down.
    EXPECT_FALSE(modal->isSaving());
    EXPECT_TRUE(inDialog<QPushButton>("closureConfirm")->isEnabled());
    EXPECT_EQ(stored(closure).status, ClosureStatus::open);
    EXPECT_FALSE(context.read(isGlobalClosingInProgressProvider).state());
}

// The register is closed before the backup fails, so there is nothing left to try again. The
// failure becomes a warning, and the dialog still ends with true.
TEST_F(ClosureModal, AFailureAfterTheCloseIsShownAndTheDialogCloses) {
    backup.failAsking = true;
    // The mark is set beforehand, so the last check shows that it is removed even when a later
    // step fails.
    general([](GeneralSettingsModel& s) { s.isClosingInProcess = true; });
    const qint64 closure = openRegister();
    open(true);
    click(inDialog<QPushButton>("closureConfirm"));
    click(inDialog<QPushButton>("confirmClosureConfirm"));
    advance(300ms);
    EXPECT_TRUE(toastText().contains("la carpeta de respaldo no responde"));
    EXPECT_EQ(toast->kind(), ToastKind::warning);
    advance(900ms);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_FALSE(storedClosingInProcess());
}

// The exit lock with no register to close would leave the user without a way out, so the dialog
// offers its own button. Leaving by it answers true, as a finished closing does, and removes the
// stored mark.
TEST_F(ClosureModal, WithoutAnOpenRegisterTheUserCanLeave) {
    general([](GeneralSettingsModel& s) {
        s.blockClosingExit = true;
        s.isClosingInProcess = true;
    });
    open(true);
    EXPECT_TRUE(inDialog<QLabel>("closureNoOpenClosure")->isVisible());
    click(inDialog<QPushButton>("closureNoneLeave"));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(storedClosingInProcess());
}

// The answer comes 300 ms after the first press, and the second press falls inside that time. The
// counter shows that it does not produce a second answer.
TEST_F(ClosureModal, TheConfirmationClosesOnceOnADoublePress) {
    bool answered = false;
    int answers = 0;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // variable that outlives the task and is not called in place.
    auto asking = [&]() -> QCoro::Task<void> {
        QCoro::Task<bool> shown =
            showConfirmFiscalClosureDialog(window.get(), registerScreenDeps(context), false, -25.5);
        answered = co_await std::move(shown);
        ++answers;
    };
    QCoro::Task<void> task = asking();
    settle();
    EXPECT_EQ(inDialog<QLabel>("confirmClosureTitle")->text(), "Faltante de ₡25.50");
    auto* confirm = inDialog<QPushButton>("confirmClosureConfirm");
    click(confirm);
    click(confirm);
    // The cancel button is off during the delay too, so an accepted closing cannot be turned into
    // a refusal.
    EXPECT_FALSE(inDialog<QPushButton>("confirmClosureCancel")->isEnabled());
    // At 299 ms there is no answer yet, at 309 ms there is exactly one.
    advance(299ms);
    EXPECT_EQ(answers, 0);
    advance(10ms);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answered);
}
