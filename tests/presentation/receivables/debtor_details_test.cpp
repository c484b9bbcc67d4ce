/*
 * Checks the dialog that shows one debtor's pending invoices and payment history, built over sales
 * and payments made through the shared fixture. Pending invoices come from the receivables ledger,
 * which has to be loaded before the dialog opens and waited for after a payment. The history is
 * read when its tab is selected, and reprint() takes an index into it, so showHistory() must run
 * first. Reprinted receipts land in the same recorder as the first prints.
 */
#include "presentation/receivables/receivables_fixture.h"
#include "presentation/screens/accounts_receivable/widgets/expandable_invoice_card.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

class DebtorDetailsTest : public ReceivablesTest {
protected:
    // Waits for the ledger first, so the invoice cards are there as soon as the dialog is
    // returned. The amount is just the caller's figure: one test passes 1000 for a debtor who has
    // paid everything and still expects no cards.
    DebtorDetailsDialog* openDetails(qint64 customerId, const QString& name, double amount) {
        waitForReceivables();
        window->show();
        auto* dialog = new DebtorDetailsDialog(accountsReceivableScreenDeps(context), customerId, name, amount);
        host->open(dialog);
        // The toast is raised after the host so that messages stay above the open dialogs.
        host->raise();
        toast->raise();
        settle();
        return dialog;
    }
    void showHistory(DebtorDetailsDialog* dialog) {
        dialog->selectTab(1);
        // history() is empty until the read has finished, which tells a history still loading from
        // one loaded with no entries.
        test_support::advanceUntil(timers, [&] { return dialog->history().has_value(); });
        settle();
    }
};

TEST_F(DebtorDetailsTest, EachPaymentReprintsTheFiguresAndDateOfItsFirstPrint) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 sale = creditSale(ana, 1000.0, 100.0);
    // The advance of 100 leaves 900. The payments take it to 650, then to 499.75, then to 0.
    const std::pair<const char*, qint64> paid[] = {{"250", cash}, {"150.25", card}, {"499.75", cash}};
    for (const auto& [amount, method] : paid) {
        // Ninety minutes between payments give each its own date, so the order of the history and
        // the reprinted dates can be told apart.
        clock.advance(90 * 60 * 1000);
        payThroughDialog(sale, QString::fromUtf8(amount), method);
    }
    ASSERT_EQ(receipts.receipts.size(), 3u);
    // Copied because the recorder is cleared before reprinting.
    const std::vector<PaymentReceipt> first = receipts.receipts;
    EXPECT_DOUBLE_EQ(first[2].remainingBalance, 0.0);

    DebtorDetailsDialog* dialog = openDetails(ana, QStringLiteral("Ana Mora"), 1000.0);
    EXPECT_TRUE(dialog->invoiceCards().empty());  // paid off
    showHistory(dialog);
    ASSERT_EQ(dialog->history()->size(), 4u);  // newest first, the advance last
    EXPECT_EQ(dialog->history()->back().payment.note, QStringLiteral("Prima / Adelanto inicial"));
    receipts.receipts.clear();
    // Entry 0 is the 499.75 payment and entry 2 the 250 one. Going from 2 down to 0 reprints them
    // in the order they were made, so the indexes match those of the first prints.
    for (int entry = 2; entry >= 0; --entry) test_support::drive(dialog->reprint(entry), timers);
    ASSERT_EQ(receipts.receipts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PaymentReceipt& again = receipts.receipts[i];
        SCOPED_TRACE(i);
        // The invoice balance is 0 by now, so these figures cannot come from it. For the 250
        // payment the reprint must again say 900 before and 650 after.
        EXPECT_DOUBLE_EQ(again.previousBalance, first[i].previousBalance);
        EXPECT_DOUBLE_EQ(again.amountPaid, first[i].amountPaid);
        EXPECT_DOUBLE_EQ(again.remainingBalance, first[i].remainingBalance);
        EXPECT_EQ(again.paymentDate, first[i].paymentDate);
        EXPECT_EQ(again.paymentMethod, first[i].paymentMethod);
        EXPECT_EQ(again.invoiceId, sale);
    }
    EXPECT_EQ(toastText(), QStringLiteral("Reimprimiendo comprobante..."));
}

TEST_F(DebtorDetailsTest, TheAdvanceIsListedAndAnUnloadedMethodNamesTheFirst) {
    openRegister();
    PaymentMethodNotifier& methods = context.read(paymentMethodProvider);
    // The list of methods has to be loaded before the new one is inserted, or it would include it.
    settle();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 sale = creditSale(ana, 800.0, 200.0);
    // A method stored after the list was loaded.
    const qint64 sinpe = db.paymentMethodDao().insertPaymentMethod({0, QStringLiteral("SINPE Móvil"), true, false});
    // Guards the premise of the test: the notifier does not know the new method.
    ASSERT_FALSE(methods.state().nameOf(sinpe));
    // The advance is the one payment of this sale, so the update moves just that row to the
    // unknown method.
    db.connection().execute(QStringLiteral("UPDATE credit_payments SET method_id = ? WHERE invoice_id = ?"),
                            {sinpe, sale}, {QStringLiteral("credit_payments")});

    DebtorDetailsDialog* dialog = openDetails(ana, QStringLiteral("Ana Mora"), 600.0);
    ASSERT_EQ(dialog->invoiceCards().size(), 1u);
    showHistory(dialog);
    ASSERT_EQ(dialog->history()->size(), 1u);
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("historyNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Prima / Adelanto inicial"));
    test_support::drive(dialog->reprint(0), timers);
    ASSERT_EQ(receipts.receipts.size(), 1u);
    // With no name for the stored id, the receipt falls back to the first method in the list
    // instead of failing or printing a blank.
    EXPECT_EQ(receipts.receipts[0].paymentMethod, methods.state().methods.front().name);
    // The advance is treated as the first payment on the full total: 800 before, 200 paid, 600
    // left.
    EXPECT_DOUBLE_EQ(receipts.receipts[0].previousBalance, 800.0);
    EXPECT_DOUBLE_EQ(receipts.receipts[0].amountPaid, 200.0);
    EXPECT_DOUBLE_EQ(receipts.receipts[0].remainingBalance, 600.0);
}

TEST_F(DebtorDetailsTest, ThePendingInvoicesAndThePillFollowPayments) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 first = creditSale(ana, 500.0);
    const qint64 second = creditSale(ana, 300.0);
    // Another customer's debt, which must appear neither in the cards nor in the total.
    creditSale(customer(QStringLiteral("Luis Rojas")), 900.0);
    DebtorDetailsDialog* dialog = openDetails(ana, QStringLiteral("Ana Mora"), 800.0);
    ASSERT_EQ(dialog->invoiceCards().size(), 2u);
    EXPECT_EQ(dialog->invoiceCards()[0]->invoice().id, first);

    ExpandableInvoiceCard* card = dialog->invoiceCards()[0];
    card->setExpanded(true);
    // creditSale() stores no product lines, so the expanded card ends up with its note for an
    // invoice without items. That note appears after a read, hence the wait.
    auto* noItems = card->findChild<QLabel*>(QStringLiteral("invoiceCardNoItems"));
    ASSERT_NE(noItems, nullptr);
    test_support::advanceUntil(timers, [&] { return noItems->isVisibleTo(card); });
    EXPECT_TRUE(noItems->isVisibleTo(card));

    card->pressPay();
    settle();
    auto* payment = qobject_cast<InvoicePaymentDialog*>(topDialog());
    ASSERT_NE(payment, nullptr);
    // confirm() is used here because payThroughDialog() expects no dialog to be left, and the
    // debtor's own stays open underneath.
    confirm(payment, QStringLiteral("500"), cash);
    waitForReceivables();
    // The cards are fetched again because the list changes with the ledger. The total drops from
    // the 800 given at opening to 300, so it follows the ledger as well.
    ASSERT_EQ(dialog->invoiceCards().size(), 1u);
    EXPECT_EQ(dialog->invoiceCards()[0]->invoice().id, second);
    auto* pill = dialog->findChild<QLabel*>(QStringLiteral("debtorTotal"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->text(), QStringLiteral("Deuda Total: ₡300.00"));
}

TEST_F(DebtorDetailsTest, AFinishedDebtorHasNoPendingInvoicesAndItsHistoryCanBeEmpty) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    const qint64 sale = creditSale(ana, 400.0);
    // Settles the invoice without recording a payment. With no advance either, the debtor is
    // finished and has no history rows at all.
    db.connection().execute(QStringLiteral("UPDATE invoices SET balance = 0 WHERE id = ?"), {sale},
                            {QStringLiteral("invoices")});
    DebtorDetailsDialog* dialog = openDetails(ana, QStringLiteral("Ana Mora"), 400.0);
    EXPECT_TRUE(dialog->invoiceCards().empty());
    auto* none = dialog->findChild<QWidget*>(QStringLiteral("debtorNoPending"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isVisible());
    showHistory(dialog);
    auto* empty = dialog->findChild<QWidget*>(QStringLiteral("debtorHistoryEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
}

}  // namespace
