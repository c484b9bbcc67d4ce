// The sales screen at a busy counter: refused reads, reads at any pace into
// the quantity dialog, keys typed while a sale is confirmed, clicks on
// controls that take no focus.

#include "presentation/sales/ventas_screen_fixture.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"
#include "presentation/widgets/common/app_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <map>

using namespace std::chrono_literals;

namespace {

// Adds slow reads and whole checkouts to the screen fixture. Two clocks are in play: keyClock
// stamps the key events and timers moves the manual time, so a helper that imitates a pace has to
// move both.
class BusyCounterTest : public VentasScreenTest {
protected:
    // A scanner slowed down by a busy machine or a radio link: `gap` between keys.
    void slowScan(const QString& code, std::chrono::milliseconds gap) {
        // A second's pause on the key stamps separates this read from whatever was typed before
        // it.
        keyClock += 1000;
        for (const QChar c : code) {
            // Digits only: digitValue() is -1 for other characters and would give a wrong key
            // code.
            timedKey(Qt::Key_0 + c.digitValue(), QString(c));
            keyClock += gap.count();
            timers.advance(gap);
        }
        // The loop has already moved the clocks past the last digit, so Enter follows one gap
        // behind it.
        timedKey(Qt::Key_Return, QStringLiteral("\r"));
        settle();
    }
    QString quantityProduct() const {
        // Without an open quantity dialog the result is an empty string, so a comparison fails
        // cleanly instead of crashing.
        const auto* name = quantity() ? quantity()->findChild<QLabel*>("quantityProduct") : nullptr;
        return name ? name->text() : QString();
    }
    // Confirms the cart with Enter in the payment dialog.
    QPointer<PaymentDialogContainer> confirmSale() {
        press(Qt::Key_F2);
        // Null when something other than the payment dialog is on top. The guarded pointer also
        // turns null if the dialog is destroyed, so a non-null result means that it opened and is
        // still there after the Enter.
        QPointer<PaymentDialogContainer> payment = qobject_cast<PaymentDialogContainer*>(topLayer());
        pass(100ms);
        if (payment) QTest::keyClick(payment->content(), Qt::Key_Return);
        settle();
        return payment;
    }
    void untilTheSaleIsDone() {
        // Closed dialogs alone are not enough: the checkout may still be processing, and the next
        // sale must not start on top of it.
        test_support::advanceUntil(
            timers, [&] { return root->dialogs().count() == 0 && !CheckoutProcessor::isProcessing(); }, 5s);
        pass(600ms);
    }
};

TEST_F(BusyCounterTest, ARefusedReadLeavesTheFieldEmptyAndRefusedTypingSelected) {
    blockWithoutStock(true, true);
    stored(600, QStringLiteral("Pastel"), 0, 1000.0, QStringLiteral("7441000000600"));
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    struct Case {
        const char* name;
        std::function<void()> refused;
        QString left;
        QString message;
    };
    // What is left in the field depends on how the text got there: a refused code is removed,
    // while refused typing stays so that it can be corrected.
    const std::vector<Case> cases = {
        {"a scanned product without stock", [this] { scan(QStringLiteral("7441000000600")); }, "",
         "Pastel no tiene stock disponible."},
        {"a scanned code of no product", [this] { scan(QStringLiteral("7441000000999")); }, "",
         "Ningún producto tiene el código 7441000000999."},
        {"a typed name without stock",
         [this] {
             typed(QStringLiteral("Pastel"));
             press(Qt::Key_Return);
         },
         "Pastel", "Pastel no tiene stock disponible."},
        {"typed text of no product",
         [this] {
             typed(QStringLiteral("zzz"));
             press(Qt::Key_Return);
         },
         "zzz", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cart and toast are emptied for each row, so a message left from the row before cannot
        // pass for this one. The last row expects no message at all.
        cart().clearCart();
        root->toast().clear();
        c.refused();
        EXPECT_TRUE(cart().state().empty());
        EXPECT_EQ(searchField()->text(), c.left);
        // Whatever is left must be selected in full, because the scan below then replaces it
        // instead of being added behind it.
        EXPECT_EQ(searchField()->selectedText(), c.left);
        EXPECT_EQ(shownToast(), c.message);
        EXPECT_EQ(focused(), searchField());
        // The next customer's first item lands whole.
        scan(QStringLiteral("7441000000048"));
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{48, 1}}));
        EXPECT_EQ(searchField()->text(), "");
    }
}

TEST_F(BusyCounterTest, AKeptReadThatIsRefusedLosesNoReadAfterIt) {
    blockWithoutStock(true, true);
    stored(600, QStringLiteral("Pastel"), 0, 1000.0, QStringLiteral("7441000000600"));
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    add(7);
    pass(40ms);
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<PaymentDialogContainer*>(topLayer()), nullptr);
    pass(100ms);
    // Read while the payment dialog is open, so all three are kept for later. The first code
    // belongs to no product and the second to one without stock; only the third can become a line.
    for (const char* code : {"7441000000999", "7441000000600", "7441000000048"}) scan(QString::fromLatin1(code));
    // Stamps the Escape 150 ms after the last scanned key, so it stands apart from the read.
    keyClock += 150;
    timedKey(Qt::Key_Escape, {});
    test_support::advanceUntil(
        timers, [&] { return root->dialogs().count() == 0; }, 5s);
    pass(100ms);
    // Product 7 was in the cart before the dialog opened, and 48 comes from the last kept read.
    // The two refusals ahead of it did not hold it up.
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 1}, {48, 1}}));
    // The refused reads are used up as well, so they are not tried again at the next dialog.
    EXPECT_TRUE(screen()->keptReads().isEmpty());
    EXPECT_EQ(searchField()->text(), "");
    EXPECT_EQ(focused(), searchField());
}

// "Paga con" typed as fast as a scanner sends: what looks like none of the
// shop's codes is the amount and its Enter confirms; a code is still kept
// for the next sale.
TEST_F(BusyCounterTest, AnAmountTypedAtAScannersPaceIsTheAmountPaid) {
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    add(48);
    pass(40ms);
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<PaymentDialogContainer*>(topLayer()), nullptr);
    pass(100ms);
    scan(QStringLiteral("7441000000048"));
    // A code that the shop knows goes to the kept reads instead of becoming the amount.
    EXPECT_EQ(screen()->keptReads(), QStringList{QStringLiteral("7441000000048")});
    // Selects the text in the focused field, so the amount replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    scan(QStringLiteral("5000.00"));
    test_support::advanceUntil(
        timers, [&] { return invoiceCount() == 1; }, 5s);
    untilTheSaleIsDone();
    // Scaled to hundredths to compare whole numbers: 5000.00 becomes 500000.
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT CAST(received_amount * 100 AS INTEGER) FROM payments")),
              500000);
    // The line that was sold is gone. This one comes from the code kept during payment and already
    // belongs to the next sale.
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{48, 1}}));
}

TEST_F(BusyCounterTest, AReadIsNeverAQuantityWhateverItsPace) {
    quantityDialog(true);
    stored(161, QStringLiteral("Pan baguette"), 20, 1500.0, QStringLiteral("7441000000161"));
    stored(48, QStringLiteral("Azúcar"), 20, 1800.0, QStringLiteral("7441000000048"));
    start();
    struct Case {
        const char* name;
        std::chrono::milliseconds gap;
        QString typedFirst;
        qint64 firstQuantity;
    };
    // The gaps run from 60 to 200 ms, and the last row puts a quantity typed by hand in front of
    // the read. That 3 has to survive the thirteen digits that follow it.
    const std::vector<Case> cases = {
        {"a machine under load", 60ms, {}, 1},
        {"a radio scanner", 200ms, {}, 1},
        {"after a quantity typed by hand", 90ms, QStringLiteral("3"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        scan(QStringLiteral("7441000000161"));
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantityProduct(), "Pan baguette");
        if (!c.typedFirst.isEmpty()) typedByHand(c.typedFirst);
        slowScan(QStringLiteral("7441000000048"), c.gap);
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantityProduct(), "Pan baguette");
        // The digits of the read are taken back out of the field, leaving the 1 it opened with or
        // the 3 typed by hand.
        EXPECT_EQ(quantity()->field()->text(), QString::number(c.firstQuantity));
        EXPECT_TRUE(cart().state().empty());
        // Confirming the first product is what lets the kept read open its own dialog.
        enter();
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, c.firstQuantity}}));
        // The read asks for its own quantity, named.
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantityProduct(), "Azúcar");
        enter();
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, c.firstQuantity}, {48, 1}}));
        EXPECT_EQ(root->dialogs().count(), 0);
    }
    // Read slowly while the dialog was on its way: the buffer holds it.
    cart().clearCart();
    QStringList codes;
    screen()->prepareForDialog(true);
    for (const QChar c : QStringLiteral("7441000000048")) {
        // Only the stamps move here; no manual time passes, so no timer fires between the keys.
        keyClock += 80;
        timedKey(Qt::Key_0 + c.digitValue(), QString(c));
    }
    auto opened = showQuantityDialog(screen(), ventasScreenDeps(context), product(7), {},
                                     [&codes](const QString& code) { codes << code; });
    settle();
    ASSERT_NE(quantity(), nullptr);
    EXPECT_EQ(quantity()->field()->text(), "1");
    // No Enter followed the digits, yet the buffered code is recognised and handed to the
    // callback, and the quantity stays at 1.
    EXPECT_EQ(codes, QStringList{"7441000000048"});
}

TEST_F(BusyCounterTest, AQuantityNoLineHoldsIsAskedAboutFirst) {
    quantityDialog(true);
    start();
    screen()->search()->handleProductSelected(product(7));
    settle();
    ASSERT_NE(quantity(), nullptr);
    // Guarded, so the comparison after the cancel shows that the very same dialog is still open
    // and was not replaced.
    QPointer<QuantityDialog> dialog = quantity();
    typed(QStringLiteral("150"));
    press(Qt::Key_Return);
    // 150 lies above the usual limit, so a question appears on top of the quantity dialog before
    // anything reaches the cart.
    ASSERT_EQ(topLayer() ? topLayer()->objectName() : QString(), "quantityConfirm");
    EXPECT_EQ(topLayer()->findChild<QLabel*>("appDialogMessage")->text(), "¿Agregar 150 unidades de Pan?");
    click(topLayer()->findChild<QPushButton*>("appDialogCancel"));
    ASSERT_EQ(quantity(), dialog);
    EXPECT_TRUE(cart().state().empty());
    // After the cancel the number is selected, so the next digits replace it.
    EXPECT_EQ(dialog->field()->selectedText(), "150");
    // Stepping has no bound of its own; what it reaches is asked about too.
    dialog->field()->setText(QStringLiteral("9999"));
    // 9999 + 1 = 10000, which is the quantity that the line holds after the confirmation.
    dialog->step(+1);
    press(Qt::Key_Return);
    ASSERT_EQ(topLayer() ? topLayer()->objectName() : QString(), "quantityConfirm");
    click(topLayer()->findChild<QPushButton*>("appDialogConfirm"));
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 10000}}));
    EXPECT_EQ(root->dialogs().count(), 0);
    // At the usual limit nothing is asked.
    cart().clearCart();
    screen()->search()->handleProductSelected(product(7));
    settle();
    // The limit itself is still allowed: 100 goes straight into the cart.
    typed(QStringLiteral("100"));
    press(Qt::Key_Return);
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 100}}));
}

TEST_F(BusyCounterTest, KeysTypedWhileTheSaleIsConfirmedStartTheNextSalesSearch) {
    quantityDialog(true);
    stored(80, QStringLiteral("Queque 0001"), 50, 2300.0);
    start();
    struct Case {
        const char* name;
        std::function<void()> during;
        QString search;
    };
    // Each row types at a different moment or with different keys after the confirmation. The
    // Enter between q and 5 is swallowed: it neither submits the search nor separates the two
    // characters.
    const std::vector<Case> cases = {
        {"a name typed at once", [this] { typedByHand(QStringLiteral("qu")); }, "qu"},
        {"a digit 1.3 s after the confirmation",
         [this] {
             pass(1300ms);
             typedByHand(QStringLiteral("5"));
         },
         "5"},
        {"letters, Enter and a digit",
         [this] {
             typedByHand(QStringLiteral("q"));
             enter();
             typedByHand(QStringLiteral("5"));
         },
         "q5"},
        {"nothing at all", [] {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before leaves its text in the search field, where it would mix with the new one.
        searchField()->clear();
        add(7);
        pass(40ms);
        // Returns while the dialog still exists and the sale is being finished, which is the
        // moment at which during() types.
        ASSERT_NE(confirmSale(), nullptr);
        c.during();
        untilTheSaleIsDone();
        EXPECT_EQ(root->dialogs().count(), 0);
        // The Enter of the third row must add no product, so the new cart is empty in every row.
        EXPECT_TRUE(cart().state().empty());
        EXPECT_EQ(searchField()->text(), c.search);
        EXPECT_EQ(focused(), searchField());
    }
}

TEST_F(BusyCounterTest, AfterARefusedPlusTheNextReadAndTypingReachTheSearch) {
    blockWithoutStock(true, true);
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    struct Case {
        const char* name;
        std::function<void()> next;
        std::vector<std::pair<qint64, qint64>> cart;
        QString search;
    };
    const std::vector<Case> cases = {
        {"a read", [this] { scan(QStringLiteral("7441000000048")); }, {{8, 5}, {48, 1}}, ""},
        {"a slow read", [this] { slowScan(QStringLiteral("7441000000048"), 60ms); }, {{8, 5}, {48, 1}}, ""},
        {"a name typed", [this] { typedByHand(QStringLiteral("pan")); }, {{8, 5}}, "pan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        add(8, 5);  // all of its stock
        pass(40ms);
        click(screen()->cart()->lines().front()->findChild<QToolButton*>("cartLinePlus"));
        EXPECT_EQ(shownToast(), "Queque no tiene stock disponible.");
        // The click on the plus button must not take the focus away, so the following keys reach
        // the search without another click.
        EXPECT_EQ(focused(), searchField());
        c.next();
        // Product 8 stays at 5: the refused plus changed nothing and the next read only adds its
        // own line.
        EXPECT_EQ(cartLines(), c.cart);
        EXPECT_EQ(searchField()->text(), c.search);
        searchField()->clear();
    }
}

TEST_F(BusyCounterTest, ABusyHourLosesDoublesAndMisquantifiesNoRead) {
    quantityDialog(true);
    blockWithoutStock(true, true);
    // Two-digit ids complete the eleven-digit prefix to a thirteen-digit code, for example
    // 7441000000011 for Pan.
    const std::vector<std::pair<qint64, QString>> sold = {
        {11, QStringLiteral("Pan")}, {22, QStringLiteral("Leche")}, {33, QStringLiteral("Café")}};
    for (const auto& [id, name] : sold)
        stored(id, name, 1000, 500.0, QStringLiteral("74410000000") + QString::number(id));
    stored(600, QStringLiteral("Pastel"), 0, 1000.0, QStringLiteral("7441000000600"));
    start();
    // Units sold per product over all rounds, compared with the stored invoice items at the end.
    std::map<qint64, qint64> expected;
    for (int sale = 0; sale < 40; ++sale) {
        SCOPED_TRACE(sale);
        // Refused reads among the others: a product without stock, a code of none.
        if (sale % 4 == 1) scan(sale % 8 == 1 ? QStringLiteral("7441000000600") : QStringLiteral("7441000000999"));
        // One to three products read in one burst; their dialogs queue up.
        std::vector<std::pair<qint64, QString>> items;
        // Sale 0 reads Pan, sale 1 reads Leche and Café, sale 2 reads Café, Pan and Leche. At most
        // three neighbours are taken from three products, so none repeats within a sale and each
        // gets its own line.
        for (int k = 0; k <= sale % 3; ++k) items.push_back(sold[size_t(sale + k) % sold.size()]);
        for (const auto& item : items) scanKeys(QStringLiteral("74410000000") + QString::number(item.first));
        settle();
        std::vector<std::pair<qint64, qint64>> lines;
        for (size_t k = 0; k < items.size(); ++k) {
            // The dialogs must come one by one in the order of the reads, each naming its product.
            ASSERT_NE(quantity(), nullptr);
            EXPECT_EQ(quantityProduct(), items[k].second);
            // Every fifth value of sale + k asks for 3 units: sale 0 sells 3 Pan, and in sale 4
            // only the second item gets 3. A 1 is not typed, because the dialog already opens with
            // it.
            const qint64 count = (sale + int(k)) % 5 == 0 ? 3 : 1;
            if (count != 1) typedByHand(QString::number(count));
            enter();
            lines.emplace_back(items[k].first, count);
            expected[items[k].first] += count;
        }
        EXPECT_EQ(cartLines(), lines);
        ASSERT_NE(confirmSale(), nullptr);
        untilTheSaleIsDone();
        EXPECT_TRUE(cart().state().empty());
    }
    // One invoice for each of the 40 rounds: a doubled confirmation would give more, a lost one
    // fewer.
    EXPECT_EQ(invoiceCount(), 40);
    // SUM over no rows is NULL in SQL, so COALESCE makes a product that was lost altogether show
    // up as 0 in the comparison.
    for (const auto& [id, count] : expected)
        EXPECT_EQ(
            number(
                db.connection(),
                QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM invoice_items WHERE product_id = %1").arg(id)),
            count)
            << id;
}

}  // namespace
