// The cash movement dialog on screen, driven through its objectNames: the
// hidden balances and their unlock, the keys, a failing save and the success
// dialog with its voucher.

#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"
#include "presentation/screens/register/cash_movements/add_withdraw_methods_table.h"
#include "presentation/screens/register/cash_movements/personal_expense_toggle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {

// Drives the real dialog inside a shown window. open() starts the dialog's coroutine and keeps it
// in running, the tests then type, click and press keys on widgets found by object name, and
// closed turns true once the whole flow, including the success dialog, has ended. Each helper that
// acts on a widget settles pending events afterwards, and work that takes longer, such as a save
// or a password check, is awaited with waitFor().
class AddWithdrawDialogTest : public CashScreensTest {
protected:
    // The window must be shown first, because in Qt isVisible() is false for every widget whose
    // ancestors are hidden, and the visibility checks would then mean nothing.
    AddWithdrawDialogTest() {
        window->show();
        settle();
    }
    // Closes what a test left open while the members still exist. The waiting coroutine can then
    // finish and write closed before either it or the flag is destroyed.
    ~AddWithdrawDialogTest() override {
        host->closeAll();
        settle();
    }

    // Gives null when the top dialog is missing or of another type. A second call replaces the
    // earlier coroutine, so the previous dialog should be closed by then.
    AddWithdrawByMethodModal* open(const QString& type) {
        running.emplace(run(type));
        settle();
        return qobject_cast<AddWithdrawByMethodModal*>(topDialog());
    }
    // The type is taken by value because a coroutine's frame outlives the call. A reference to the
    // caller's temporary would dangle after the first suspension.
    QCoro::Task<void> run(QString type) {
        auto shown = showAddWithdrawByMethodModal(window.get(), registerScreenDeps(context), int(scene.closure),
                                                  std::move(type));
        co_await std::move(shown);
        closed = true;
    }
    // Null means that no such widget exists, which is different from a hidden one. The balance
    // tests rely on this to tell that an amount label was never put in the row.
    template <class T>
    T* in(AddWithdrawByMethodModal* dialog, const QString& name) {
        return dialog->findChild<T*>(name);
    }
    // Fills the field at once, without key events. A failed ASSERT in here leaves only this helper
    // and not the calling test.
    void type(AddWithdrawByMethodModal* dialog, const QString& method, const QString& text) {
        QLineEdit* field = dialog->table()->field(method);
        ASSERT_NE(field, nullptr) << method.toStdString();
        field->setText(text);
        settle();
    }
    void key(QWidget* to, Qt::Key pressed) {
        QTest::keyClick(to, pressed);
        settle();
    }
    // Both settings are needed for the hiding tests. They are set before the dialog opens, so it
    // is built with the restriction in force.
    void restrictBalances() {
        ASSERT_TRUE(settings().updateShowCurrentSaleData(true).ok());
        ASSERT_TRUE(settings().updateHideCashInMovements(true).ok());
    }
    // A save is still running after settle(), so its result can only be seen by advancing the
    // test's timers until the condition holds.
    void waitFor(const std::function<bool()>& done) { test_support::advanceUntil(timers, done); }

    std::optional<QCoro::Task<void>> running;
    // Not reset by open(). A test that opens a second dialog has to clear it first.
    bool closed = false;
};

// Goes through the locked view, a wrong password and the right one in a single dialog, because the
// typed amount and the cashier's session must survive all of it.
TEST_F(AddWithdrawDialogTest, HiddenBalancesShowAfterTheAdministratorsPassword) {
    // Stored first so that the unlock prompt has a password to compare with.
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    restrictBalances();
    login(QStringLiteral("ana"));
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    ASSERT_NE(dialog, nullptr);
    // This pointer is used again after the unlock, while the row widgets are looked up afresh each
    // time, since the unlock rebuilds the rows.
    auto* banner = in<QLabel>(dialog, QStringLiteral("addWithdrawLockBanner"));
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("El administrador bloqueó la vista de los saldos. Toca el candado para "
                                             "verlos temporalmente."));
    // Hiding concerns the amounts only: all three methods keep their rows.
    EXPECT_EQ(dialog->table()->rowNames(), QStringList({"Efectivo", "Tarjeta", "Sinpe"}));
    EXPECT_TRUE(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Efectivo")));
    EXPECT_TRUE(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Tarjeta")));
    // Every method's, whatever its name.
    EXPECT_TRUE(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Sinpe")));
    // The labels are absent from the widget tree, not merely invisible, so a locked row carries no
    // balance.
    EXPECT_FALSE(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Efectivo")));
    EXPECT_FALSE(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Sinpe")));
    // Hidden amounts are still the limit.
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("12700.01"));
    // One cent above the 12700 held in cash is refused, and exactly 12700 is accepted just below.
    EXPECT_TRUE(in<QLabel>(dialog, QStringLiteral("addWithdrawError"))->isVisible());
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("12700"));
    EXPECT_FALSE(in<QLabel>(dialog, QStringLiteral("addWithdrawError"))->isVisible());

    // A wrong password leaves them hidden.
    click(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Efectivo")));
    ASSERT_TRUE(inDialog<QLineEdit>("adminUnlockPassword"));
    inDialog<QLineEdit>("adminUnlockPassword")->setText(QStringLiteral("000000"));
    click(inDialog<QPushButton>("adminUnlockConfirm"));
    // The label is looked up on every pass and may be null, because the error shows up only after
    // the password has been checked.
    waitFor([&] {
        auto* error = inDialog<QLabel>("adminUnlockError");
        return error && error->isVisible();
    });
    click(inDialog<QPushButton>("adminUnlockCancel"));
    // The prompt takes time to go away, and the cash movement dialog must be on top again before
    // its locks are read.
    waitFor([&] { return topDialog() == dialog; });
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Tarjeta")));

    // The right one shows every amount for the rest of the dialog.
    click(in<QToolButton>(dialog, QStringLiteral("addWithdrawLock:Tarjeta")));
    inDialog<QLineEdit>("adminUnlockPassword")->setText(QString::fromLatin1(kPassword));
    click(inDialog<QPushButton>("adminUnlockConfirm"));
    waitFor([&] { return topDialog() == dialog; });
    settle();
    EXPECT_FALSE(banner->isVisible());
    // Only the lock on Tarjeta was clicked, yet all three amounts appear: the unlock belongs to
    // the dialog and not to one row.
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Efectivo"))->text(),
              QStringLiteral("₡12,700.00"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Tarjeta"))->text(), QStringLiteral("₡2,500.00"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Sinpe"))->text(), QStringLiteral("₡1,700.00"));
    // The field kept what was typed across the rebuilt rows.
    EXPECT_EQ(dialog->table()->field(QStringLiteral("Efectivo"))->text(), QStringLiteral("12700"));
    // Still the cashier's session.
    EXPECT_EQ(context.read(authProvider).state().user->username, QStringLiteral("ana"));
}

// The restriction is on for both halves. First the admin's role lifts it for a withdrawal, then
// the mode lifts it for a cashier who adds money.
TEST_F(AddWithdrawDialogTest, NothingIsHiddenFromAdminOrWhenMoneyGoesIn) {
    restrictBalances();
    loginAsAdmin();
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    EXPECT_FALSE(in<QLabel>(dialog, QStringLiteral("addWithdrawLockBanner"))->isVisible());
    EXPECT_TRUE(in<QLabel>(dialog, QStringLiteral("addWithdrawAvailable:Efectivo")));
    click(in<QPushButton>(dialog, QStringLiteral("addWithdrawCancel")));
    // Cancelling ends the awaited flow too, so closed does not tell whether anything was saved.
    EXPECT_TRUE(closed);

    login(QStringLiteral("ana"));
    // Cleared by hand because the flag still holds the result of the first dialog.
    closed = false;
    dialog = open(QStringLiteral("add"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("addWithdrawTitle"))->text(), QStringLiteral("Agregar dinero"));
    EXPECT_FALSE(in<QLabel>(dialog, QStringLiteral("addWithdrawLockBanner"))->isVisible());
    EXPECT_EQ(dialog->table()->rowNames(), QStringList({"Efectivo", "Tarjeta", "Sinpe"}));
    EXPECT_FALSE(in<PersonalExpenseToggle>(dialog, QStringLiteral("personalExpenseToggle"))->isVisible());
}

// Enter has to obey the same conditions as the confirm button. It does nothing on an empty amount,
// nothing on 99999 against the 12700 held, and starts a save on 500.
TEST_F(AddWithdrawDialogTest, TheKeysRespectTheButtonAndARunningSave) {
    // Turned on before the dialog opens, since the test clicks the personal expense toggle later.
    ASSERT_TRUE(settings().updatePersonalExpenseEnabled(true).ok());
    login(QStringLiteral("ana"));
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    auto* confirm = in<QPushButton>(dialog, QStringLiteral("addWithdrawConfirm"));
    QLineEdit* cash = dialog->table()->field(QStringLiteral("Efectivo"));
    EXPECT_FALSE(confirm->isEnabled());
    key(cash, Qt::Key_Return);
    EXPECT_FALSE(dialog->isSaving());

    // Above what the method holds: still disabled, and Enter does nothing.
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("99999"));
    EXPECT_FALSE(confirm->isEnabled());
    key(cash, Qt::Key_Enter);
    EXPECT_FALSE(dialog->isSaving());

    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("500"));
    click(in<PersonalExpenseToggle>(dialog, QStringLiteral("personalExpenseToggle")));
    EXPECT_TRUE(dialog->controller().isPersonalExpense());
    EXPECT_TRUE(confirm->isEnabled());
    key(cash, Qt::Key_Return);
    // Must stop the test if the save is already over, because the key presses below are meant to
    // arrive while it is running.
    ASSERT_TRUE(dialog->isSaving());
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(in<QPushButton>(dialog, QStringLiteral("addWithdrawCancel"))->isEnabled());
    // Escape during the save is ignored, and so is a second Enter.
    key(dialog, Qt::Key_Escape);
    // Sent to the dialog itself and not to the field, so the key is also tried where no line edit
    // can take it first.
    key(dialog, Qt::Key_Return);
    EXPECT_EQ(topDialog(), dialog);
    waitFor([&] { return inDialog<QLabel>("addWithdrawSuccessTitle") != nullptr; });
    // A second save started by the extra Enter would show up here as a second row. The empty part
    // between the bars is the missing description, and the closing 1 is the personal expense flag.
    EXPECT_EQ(
        newMovements(),
        QStringList(QStringLiteral("-500.0|withdraw||%1|%2|%3|1").arg(scene.ana).arg(scene.anaShift).arg(scene.cash)));
    click(inDialog<QPushButton>("addWithdrawSuccessClose"));
    EXPECT_TRUE(closed);
    // Closing the success dialog without pressing print must not produce a voucher.
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(host->count(), 0);
}

// The banner under the table appears and goes as the amount is typed; the
// field being typed in and the buttons below it stay where the hand is.
TEST_F(AddWithdrawDialogTest, TheErrorBannerMovesNothingTheUserIsWorkingIn) {
    login(QStringLiteral("ana"));
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    ASSERT_NE(dialog, nullptr);
    QLineEdit* cash = dialog->table()->field(QStringLiteral("Efectivo"));
    auto* banner = in<QLabel>(dialog, QStringLiteral("addWithdrawError"));
    // Positions are taken in window coordinates, so a shift of the field inside the dialog and a
    // shift of the dialog itself both show.
    const auto at = [&](QWidget* widget) { return widget->mapTo(window.get(), QPoint(0, 0)); };
    QTest::mouseClick(cash, Qt::LeftButton);
    // Taken while the banner is still hidden, as the reference for both rounds below.
    const QPoint field = at(cash);
    const QPoint top = at(dialog);
    // The first round makes the banner appear, the second empties the field and makes it go.
    for (const char* typed : {"99999", ""}) {
        SCOPED_TRACE(typed);
        cash->selectAll();
        QTest::keyClicks(cash, QString::fromLatin1(typed));
        // keyClicks() with an empty string sends nothing, so Backspace is what deletes the
        // selected text.
        if (!*typed) QTest::keyClick(cash, Qt::Key_Backspace);
        settle();
        EXPECT_EQ(banner->isVisible(), *typed != 0);
        EXPECT_EQ(at(cash), field);
        // The corner would move if the dialog were centred again after changing its height.
        EXPECT_EQ(at(dialog), top);
    }
}

// The trigger lets the cash row in and refuses the card row, so the save fails halfway and both
// the rollback and the message can be checked.
TEST_F(AddWithdrawDialogTest, AFailedSaveSaysWhyKeepsTheInputAndTheRetryStoresEachRowOnce) {
    login(QStringLiteral("ana"));
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("1000"));
    type(dialog, QStringLiteral("Tarjeta"), QStringLiteral("200"));
    dialog->findChild<QLineEdit*>(QStringLiteral("addWithdrawDescription"))
        ->setText(QStringLiteral(" Depósito bancario "));
    db.connection().execute(
        QStringLiteral("CREATE TEMP TRIGGER refuse_card BEFORE INSERT ON cash_movements WHEN NEW.method_id = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
            .arg(scene.card));
    click(in<QPushButton>(dialog, QStringLiteral("addWithdrawConfirm")));
    // A failed save shows no further dialog to wait for, so the end of the saving state is the
    // signal.
    waitFor([&] { return !dialog->isSaving(); });
    auto* error = in<QLabel>(dialog, QStringLiteral("addWithdrawSaveError"));
    ASSERT_TRUE(error->isVisible());
    // The text after the colon is the one raised by the trigger, so the database's own reason
    // reaches the user.
    EXPECT_EQ(error->text(), QStringLiteral("Error al guardar: disco lleno"));
    EXPECT_TRUE(newMovements().isEmpty());
    EXPECT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->table()->field(QStringLiteral("Tarjeta"))->text(), QStringLiteral("200"));

    db.connection().execute(QStringLiteral("DROP TRIGGER refuse_card"));
    click(in<QPushButton>(dialog, QStringLiteral("addWithdrawConfirm")));
    waitFor([&] { return inDialog<QLabel>("addWithdrawSuccessTitle") != nullptr; });
    EXPECT_FALSE(error->isVisible());
    const QStringList stored = newMovements();
    // Two rows and not three: the cash row of the failed attempt was not kept, and the retry wrote
    // it once.
    ASSERT_EQ(stored.size(), 2);
    // The description was typed with a space on either side and is stored without them.
    EXPECT_TRUE(stored.at(0).startsWith(QStringLiteral("-1000.0|withdraw|Depósito bancario|")));
    EXPECT_TRUE(stored.at(1).startsWith(QStringLiteral("-200.0|withdraw|Depósito bancario|")));
}

TEST_F(AddWithdrawDialogTest, TheSuccessDialogShowsTheTotalAndPrintsAVoucherPerMovement) {
    login(QStringLiteral("beto"));
    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("300"));
    type(dialog, QStringLiteral("Sinpe"), QStringLiteral("500"));
    click(in<QPushButton>(dialog, QStringLiteral("addWithdrawConfirm")));
    waitFor([&] { return inDialog<QLabel>("addWithdrawSuccessAmount") != nullptr; });
    EXPECT_EQ(inDialog<QLabel>("addWithdrawSuccessTitle")->text(), QStringLiteral("¡Retiro Exitoso!"));
    // The total over both rows, -300 - 500 = -800, with the minus sign after the currency symbol.
    EXPECT_EQ(inDialog<QLabel>("addWithdrawSuccessAmount")->text(), QStringLiteral("₡-800.00"));

    click(inDialog<QPushButton>("addWithdrawSuccessPrint"));
    // Close is locked while the vouchers print. The dialog then closes by itself, which is what
    // the next wait looks for.
    EXPECT_FALSE(inDialog<QPushButton>("addWithdrawSuccessClose")->isEnabled());
    waitFor([&] { return closed; });
    // One voucher per stored row and no combined one. The count must hold before front() and
    // back() are read.
    ASSERT_EQ(printer.printed.size(), 2u);
    const CashMovementModel& cash = printer.printed.front();
    EXPECT_EQ(cash.methodName, QStringLiteral("Efectivo"));
    EXPECT_EQ(cash.amount, -300.0);
    const CashMovementModel& voucher = printer.printed.back();
    EXPECT_EQ(voucher.methodName, QStringLiteral("Sinpe"));
    EXPECT_EQ(voucher.amount, -500.0);
    // The voucher carries the user and shift filled in by the save, since the test never enters
    // them.
    EXPECT_EQ(voucher.userId, scene.beto);
    EXPECT_EQ(voucher.workShiftId, scene.betoShift);
    EXPECT_EQ(host->count(), 0);
    // The register underneath shows the new balance.
    settle();
    // 1700 held in Sinpe before, less the 500 withdrawn.
    EXPECT_EQ(context.read(currentClosureProvider).state().value()->totals.value("Sinpe"), 1200.0);
}

}  // namespace

// The totals are read once before money is added to the shift, so a dialog that opened with those
// earlier figures would offer too little.
TEST_F(AddWithdrawDialogTest, WithShiftsTheTableIsTheShiftsBreakdownWhenTheDialogOpens) {
    ASSERT_TRUE(settings().updateEnableShifts(true).ok());
    login(QStringLiteral("beto"));
    settle();
    // The shift's totals as last computed, then more money in the shift.
    const MethodAmounts earlier = *context.read(currentShiftTotalsProvider).state().value();
    // Written straight to the table and not through a controller: 2500 in cash and 1500 by card,
    // both tied to beto's shift.
    for (const auto& [method, amount] : {std::pair{scene.cash, 2500.0}, std::pair{scene.card, 1500.0}}) {
        CashMovementsCompanion added = CashMovementsCompanion::insert(scene.closure, amount, QStringLiteral("add"));
        added.methodId = method;
        added.workShiftId = scene.betoShift;
        db.cashMovements().insert(added);
    }
    // Worked out by the repository at this moment, as the reference for what the dialog should
    // show.
    const MethodAmounts now = context.read(workShiftRepositoryProvider).getShiftTotalsBreakdown(scene.betoShift);
    // If both were equal, the comparison below would pass even with outdated totals.
    ASSERT_FALSE(now == earlier);

    AddWithdrawByMethodModal* dialog = open(QStringLiteral("withdraw"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->table()->available(), now);
    // The card money can be taken out, the cash up to what the shift holds.
    type(dialog, QStringLiteral("Tarjeta"), QStringLiteral("1500"));
    // Asks for the full cash balance, the highest amount still accepted. arg(double) keeps six
    // significant digits, so the text matches the balance only while it fits in them.
    type(dialog, QStringLiteral("Efectivo"), QStringLiteral("%1").arg(now.value(QStringLiteral("Efectivo"))));
    EXPECT_FALSE(in<QWidget>(dialog, QStringLiteral("addWithdrawError"))->isVisible());
}
