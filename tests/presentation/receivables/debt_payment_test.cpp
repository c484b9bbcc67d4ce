/*
 * Drives debt payments through the real dialog and then checks what reached the database, the
 * receipt printer, the toast and the cloud recorder. The usual path is openRegister(),
 * creditSale(), then payThroughDialog(), or openPayment() and confirm() when the dialog has to be
 * inspected while it is open. A payment that goes through lowers the invoice balance, adds a
 * credit_payments row and a cash_movements row, and prints one receipt; a refused one must leave
 * all of that untouched. The register has to be open before the sale, because the sale is stored
 * under the open closure.
 */
#include "presentation/receivables/receivables_fixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QVBoxLayout>

namespace {

class DebtPaymentTest : public ReceivablesTest {};

TEST_F(DebtPaymentTest, APaymentWritesItsThreeRowsTogetherAndPrintsItsReceipt) {
    loginAsAdmin();
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 sale = creditSale(ana, 1000.0);
    // User and shift are read before paying, so the stored rows are compared with the session that
    // was active at that moment. The shift has two levels: the state must have loaded, and it must
    // hold a shift.
    const qint64 user = context.read(authProvider).state().user->id;
    const auto shift = context.read(currentWorkShiftProvider).state().value();
    ASSERT_TRUE(shift && *shift);

    // The misplaced comma is deliberate: grouping commas are dropped wherever they stand, so
    // "1,00.50" is read as 100.50 and 1000 - 100.5 leaves 899.5.
    payThroughDialog(sale, QStringLiteral("1,00.50"), cash);

    EXPECT_DOUBLE_EQ(balanceOf(sale), 899.5);
    const auto payments = db.creditPayments().select();
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].customerId, ana);
    EXPECT_EQ(payments[0].invoiceId, sale);
    EXPECT_EQ(payments[0].methodId, cash);
    EXPECT_EQ(payments[0].fiscalCloseId, closureId());
    EXPECT_EQ(payments[0].workShiftId, (*shift)->id);
    EXPECT_DOUBLE_EQ(payments[0].amount, 100.5);
    EXPECT_EQ(payments[0].note, QStringLiteral("Abono de deuda"));
    // Money paid on a debt also counts as cash added to the register, so the movement repeats the
    // closure, method, amount and shift of the payment row and adds the user.
    const auto movements = db.cashMovements().select();
    ASSERT_EQ(movements.size(), 1u);
    EXPECT_EQ(movements[0].closureId, closureId());
    EXPECT_EQ(movements[0].methodId, cash);
    EXPECT_EQ(movements[0].userId, user);
    EXPECT_EQ(movements[0].type, QStringLiteral("add"));
    EXPECT_DOUBLE_EQ(movements[0].amount, 100.5);
    EXPECT_EQ(movements[0].description, QStringLiteral("Abono Factura #%1 (Efectivo)").arg(sale));
    EXPECT_EQ(movements[0].workShiftId, (*shift)->id);
    EXPECT_FALSE(movements[0].isPersonalExpense);

    ASSERT_EQ(receipts.receipts.size(), 1u);
    // The receipt carries the balance on both sides of this payment, 1000 before and 899.5 after,
    // and its date must equal the stored one so that a later reprint can match it.
    const PaymentReceipt& receipt = receipts.receipts[0];
    EXPECT_EQ(receipt.currencySymbol, QStringLiteral("₡"));
    EXPECT_EQ(receipt.customerName, QStringLiteral("Ana Mora"));
    EXPECT_EQ(receipt.invoiceId, sale);
    EXPECT_EQ(receipt.paymentMethod, QStringLiteral("Efectivo"));
    EXPECT_DOUBLE_EQ(receipt.previousBalance, 1000.0);
    EXPECT_DOUBLE_EQ(receipt.amountPaid, 100.5);
    EXPECT_DOUBLE_EQ(receipt.remainingBalance, 899.5);
    EXPECT_EQ(receipt.paymentDate, payments[0].date);
    EXPECT_EQ(toastText(), QStringLiteral("Abono registrado correctamente."));
    // Cloud sync has not been turned on here, so a payment must make no cloud call; the recorded
    // calls are printed if it does.
    EXPECT_TRUE(cloud.calls.isEmpty()) << cloud.calls.join(u'\n').toStdString();
}

// In the program the pages sit inside the host's own top-level window.
TEST_F(DebtPaymentTest, TheStoredMessageFollowsThePrintsOwnInsideTheHostWindow) {
    QWidget host;
    new QVBoxLayout(&host);
    // The host becomes the Qt parent of the fixture's window and would delete it on destruction,
    // although the fixture still holds it. giveBack is declared after host, so it is destroyed
    // first and takes the window out again, even when an ASSERT returns early.
    struct GiveBack {
        QWidget* pages;
        ~GiveBack() { pages->setParent(nullptr); }
    } giveBack{window.get()};
    host.layout()->addWidget(window.get());
    host.resize(1280, 800);
    host.show();
    // With this text set, the recording printer shows a toast of its own. The last toast must
    // still be the one about the stored payment, so that one has to be shown after the print and
    // reach the same toast inside the host window.
    receipts.saying = QStringLiteral("Documento enviado correctamente a la impresora 🖨️");
    loginAsAdmin();
    openRegister();
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 1000.0);
    payThroughDialog(sale, QStringLiteral("250"), cash);
    ASSERT_EQ(receipts.receipts.size(), 1u);
    EXPECT_EQ(toastText(), QStringLiteral("Abono registrado correctamente."));
}

// The payment's money enters the register: with the cloud on it is mirrored
// as the cash movement it stored, like money added by hand.
TEST_F(DebtPaymentTest, WithTheCloudOnAPaymentIsMirroredAsItsCashMovement) {
    // The business id and the sync switch are set before login and opening the register; the calls
    // those steps may record are cleared below.
    auto& settings = context.read(generalSettingsProvider);
    ASSERT_TRUE(settings.updateCloudBusinessId(QStringLiteral("tienda01")).ok());
    ASSERT_TRUE(settings.updateCloudSyncEnabled(true).ok());
    loginAsAdmin();
    openRegister();
    cloud.calls.clear();
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 1000.0);
    // Cleared again after the sale, so the list compared at the end holds nothing but what the
    // payment sent.
    cloud.calls.clear();
    payThroughDialog(sale, QStringLiteral("250"), cash);
    const auto movements = db.cashMovements().select();
    ASSERT_EQ(movements.size(), 1u);
    const QString user = context.read(authProvider).state().user->username;
    // Comparing the whole list also proves that the payment is sent once and not a second time as
    // a credit payment. The markers are filled in order: closure id, movement id, invoice id, user
    // name.
    EXPECT_EQ(cloud.calls, QStringList({QStringLiteral("movement tienda01 #%1 m%2 Efectivo add 250.00 "
                                                       "Abono Factura #%3 (Efectivo) %4 caja")
                                            .arg(closureId())
                                            .arg(movements[0].id)
                                            .arg(sale)
                                            .arg(user)}));
}

TEST_F(DebtPaymentTest, AFailingCashMovementLeavesBalanceAndHistoryAsTheyWere) {
    openRegister();
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 1000.0);
    // The trigger makes SQLite refuse the cash movement while the other writes of the payment
    // would succeed. Balance and history can stay as they were only if all the writes share one
    // transaction that is rolled back.
    db.connection().execute(
        QStringLiteral("CREATE TRIGGER refuse_movement BEFORE INSERT ON cash_movements BEGIN SELECT RAISE(ABORT, "
                       "'disco lleno'); END"));
    InvoicePaymentDialog* dialog = openPayment(sale);
    confirm(dialog, QStringLiteral("400"), cash);

    EXPECT_DOUBLE_EQ(balanceOf(sale), 1000.0);
    EXPECT_EQ(rows("credit_payments"), 0);
    EXPECT_EQ(rows("cash_movements"), 0);
    EXPECT_TRUE(receipts.receipts.empty());
    // The text given to RAISE must reach the user behind the general prefix, so the cause of the
    // failure is not lost.
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Error al guardar: "))) << toastText().toStdString();
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno")));
    // Still open with what was typed, ready for another try.
    ASSERT_EQ(host->count(), 1);
    // The failure path has to clear the processing flag as well; otherwise the dialog would stay
    // open with a button that cannot be pressed again.
    EXPECT_FALSE(dialog->isProcessing());
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("400"));
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
}

TEST_F(DebtPaymentTest, StaleOrVoidedInvoicesAreRefusedWithNothingWritten) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 stale = creditSale(ana, 1000.0);
    const qint64 voided = creditSale(ana, 500.0);
    // Both dialogs take a copy of their invoice when they open, with balances of 1000 and 500. The
    // changes below go past them, so their buttons stay enabled and the refusal has to come from
    // the check made while storing.
    InvoicePaymentDialog* first = openPayment(stale);
    InvoicePaymentDialog* second = openPayment(voided);
    // Meanwhile, elsewhere: 700 paid on the first, the second voided.
    DebtPayment elsewhere;
    elsewhere.invoiceId = stale;
    elsewhere.customerId = ana;
    elsewhere.methodId = card;
    elsewhere.methodName = QStringLiteral("Tarjeta");
    elsewhere.amount = 700.0;
    elsewhere.at = clock.now();
    context.read(receivablesRepositoryProvider).recordPayment(elsewhere);
    voidSale(voided);
    // Counted after the outside changes, so an equal count at the end means that neither confirm
    // added a row.
    const qint64 stored = rows("credit_payments");

    // The second dialog was opened last and lies on top, so it is confirmed first and dismissed
    // before the first one is used.
    confirm(second, QStringLiteral("500"), cash);
    EXPECT_EQ(toastText(), QStringLiteral("La factura está anulada."));
    host->top()->dismiss();
    settle();
    // 500 fits the 1000 this dialog was opened with but not the 300 left after the other payment
    // of 700.
    confirm(first, QStringLiteral("500"), cash);
    EXPECT_EQ(toastText(), QStringLiteral("El abono supera el saldo pendiente."));

    EXPECT_DOUBLE_EQ(balanceOf(stale), 300.0);
    EXPECT_DOUBLE_EQ(balanceOf(voided), 0.0);
    EXPECT_EQ(rows("credit_payments"), stored);
    // The single movement belongs to the 700 paid elsewhere: a card payment enters the register's
    // movements too.
    EXPECT_EQ(rows("cash_movements"), 1);
    EXPECT_TRUE(receipts.receipts.empty());
    EXPECT_EQ(host->count(), 1);
}

TEST_F(DebtPaymentTest, HalfCentsFollowTheRoundedAmount) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    // The balance carries a fraction below one cent, which no amount in whole cents can match
    // exactly.
    const qint64 sale = creditSale(ana, 10.004);
    InvoicePaymentDialog* dialog = openPayment(sale);
    // In cents 0.004 is 0.00, so there is nothing to pay and the button must stay off.
    dialog->amountField()->setText(QStringLiteral("0.004"));
    settle();
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    confirm(dialog, QStringLiteral("10"), cash);
    EXPECT_EQ(host->count(), 0);
    // Paying 10 leaves 10.004 - 10 = 0.004, which rounds to zero. The stored balance must be zero
    // too, or the invoice would remain pending with a debt that cannot be paid.
    EXPECT_NEAR(balanceOf(sale), 0.0, 1e-9);
    // The ledger is read on the worker connection, so it has to be waited for before its groups
    // are checked. The customer must have moved from active to finished.
    waitForReceivables();
    const CreditLedger* ledger = receivables().state().value();
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->groups.active.empty());
    ASSERT_EQ(ledger->groups.finished.size(), 1u);
}

TEST_F(DebtPaymentTest, CreditIsNotOfferedAsAWayToPay) {
    PaymentMethodNotifier& methods = context.read(paymentMethodProvider);
    settle();
    // The three spellings differ in case and accent; all of them must be recognised as credit,
    // since a debt cannot be settled with more credit.
    for (const char* name : {"credito", "CREDITO", "Crédito"})
        methods.addMethod({0, QString::fromUtf8(name), true, false});
    openRegister();
    InvoicePaymentDialog* dialog = openPayment(creditSale(customer(QStringLiteral("Ana Mora")), 100.0));
    QStringList offered;
    for (int i = 0; i < dialog->methodBox()->count(); ++i) offered << dialog->methodBox()->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")}));
    // No method is preselected, so the user has to choose one.
    EXPECT_EQ(dialog->methodBox()->currentIndex(), -1);
}

TEST_F(DebtPaymentTest, WithoutAShiftOrAUserTheirColumnsStayEmpty) {
    openRegister();  // nobody logged in: no shift either
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 300.0);
    // Paid by card and in full, which covers the other method name in the description and a
    // balance that ends at exactly zero.
    payThroughDialog(sale, QStringLiteral("300"), card);
    const auto payments = db.creditPayments().select();
    const auto movements = db.cashMovements().select();
    ASSERT_EQ(payments.size(), 1u);
    ASSERT_EQ(movements.size(), 1u);
    // A missing shift or user is stored as null, not as 0 or some default id, and does not stop
    // the payment.
    EXPECT_FALSE(payments[0].workShiftId.has_value());
    EXPECT_FALSE(movements[0].workShiftId.has_value());
    EXPECT_FALSE(movements[0].userId.has_value());
    EXPECT_EQ(movements[0].description, QStringLiteral("Abono Factura #%1 (Tarjeta)").arg(sale));
    EXPECT_DOUBLE_EQ(balanceOf(sale), 0.0);
    EXPECT_TRUE(cloud.calls.isEmpty());
}

TEST_F(DebtPaymentTest, WithoutAnOpenRegisterNothingCanBeStoredUntilOneOpens) {
    openRegister();
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 1000.0);
    // The closure is closed directly in the table after the sale was stored under it. The provider
    // is then told to load again, so the dialog opens with no register.
    db.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"), {},
                            {QStringLiteral("fiscal_closures")});
    context.read(fiscalClosureProvider).loadOpenClosure();
    settle();
    InvoicePaymentDialog* dialog = openPayment(sale);
    auto* warning = dialog->findChild<QWidget*>(QStringLiteral("paymentNoRegister"));
    ASSERT_NE(warning, nullptr);
    // setText() works on a disabled field, so the amount is already there when the register opens
    // later. That is why the button becomes enabled without typing anything more.
    dialog->amountField()->setText(QStringLiteral("100"));
    settle();
    EXPECT_TRUE(warning->isVisible());
    EXPECT_FALSE(dialog->amountField()->isEnabled());
    EXPECT_FALSE(dialog->methodBox()->isEnabled());
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    // Calls the payment directly, past the disabled button, to show that processPayment() checks
    // for the register itself.
    test_support::drive(dialog->processPayment(dialog->offered()), timers);
    EXPECT_EQ(rows("credit_payments"), 0);

    openRegister();  // elsewhere: the dialog follows the register
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(dialog->amountField()->isEnabled());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    // The method is asked for when the button is pressed.
    dialog->confirmButton()->click();
    settle();
    // A missing method does not disable the button; pressing it asks for one and stores nothing.
    EXPECT_EQ(toastText(), QStringLiteral("Por favor seleccione un método de pago."));
    EXPECT_EQ(rows("credit_payments"), 0);
    EXPECT_FALSE(dialog->isProcessing());
    EXPECT_EQ(host->count(), 1);
}

TEST_F(DebtPaymentTest, AnAmountOverTheBalanceIsMarkedAndCannotBeConfirmed) {
    openRegister();
    InvoicePaymentDialog* dialog = openPayment(creditSale(customer(QStringLiteral("Ana Mora")), 1000.0));
    auto* over = dialog->findChild<QLabel*>(QStringLiteral("paymentOverBalance"));
    ASSERT_NE(over, nullptr);
    // The balance is 1000: one cent more is marked, exactly 1000 is allowed with its comma, and
    // text that is no number is not marked but cannot be confirmed either.
    const std::pair<const char*, bool> cases[] = {{"1000.01", true}, {"1,000", false}, {"abc", false}};
    for (const auto& [text, marked] : cases) {
        dialog->amountField()->setText(QString::fromUtf8(text));
        settle();
        EXPECT_EQ(over->isVisible(), marked) << text;
        EXPECT_EQ(dialog->confirmButton()->isEnabled(), !marked && QString::fromUtf8(text) != QLatin1String("abc"))
            << text;
    }
    // Past the largest amount the note says that instead, and the text stays.
    dialog->amountField()->setText(QStringLiteral("99999999999999.99"));
    settle();
    EXPECT_TRUE(over->isVisible());
    EXPECT_EQ(over->text(), QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99."));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("99999999999999.99"));
}

TEST_F(DebtPaymentTest, TheAmountFieldTakesAnAmountInTheShopsCurrency) {
    openRegister();
    InvoicePaymentDialog* dialog = openPayment(creditSale(customer(QStringLiteral("Ana Mora")), 5000.0));
    auto* symbol = dialog->findChild<QLabel*>(QStringLiteral("paymentAmountSymbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->text(), QStringLiteral("₡"));
    EXPECT_TRUE(dialog->amountField()->actions().isEmpty());  // no "$" icon
    // Typed key by key, because QLineEdit does not validate text given to setText(). Letters and
    // the minus sign are dropped, commas stay. In "1,500.505" the third decimal is refused; in
    // "12.3.4" the second point is, so the 4 becomes the second decimal.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", ""}, {"2a0b00", "2000"}, {"1,500.505", "1,500.50"}, {"12.3.4", "12.34"}, {"-5", "5"}};
    for (const auto& [keys, shown] : cases) {
        dialog->amountField()->clear();
        QTest::keyClicks(dialog->amountField(), QString::fromUtf8(keys));
        settle();
        EXPECT_EQ(dialog->amountField()->text(), QString::fromUtf8(shown)) << keys;
    }
}

}  // namespace
