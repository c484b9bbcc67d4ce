// The payment dialog on screen over a cart of one "Pan" at 1500: what it
// shows, the keys, the credit panel.

#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "core/design/theme_controller.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/sales/checkout_fixture.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/payment/payment_credit_panel.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_actions.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"
#include "presentation/screens/widgets/ventas/payment/payment_input.h"
#include "presentation/screens/widgets/ventas/payment/payment_option_button.h"
#include "presentation/screens/widgets/ventas/payment/payment_success_view.h"
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "presentation/utils/readable_ink.h"
#include "presentation/utils/shell_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;

// Opens the real dialog over the checkout fixture, which supplies the cart, the page, the settings
// and the manual timers. Tests act on it through real key presses and clicks and then read the
// widgets, the model, or the result caught from the finished signal. Settings and the preselected
// customer are put in place before open(). After each step settle() is called, and time moves only
// when a test advances the timers.
class PaymentDialogTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        add(7);
    }
    // The key buffer is static and outlives a test. Stopping it here also covers a test that
    // starts it and fails before the dialog has taken the keys.
    ~PaymentDialogTest() override { SaleKeyBuffer::stop(); }

    void creditSales(bool on) {
        BillingSettingsNotifier& billing = context.read(billingSettingsProvider);
        // Works on a copy of the current settings, so only the credit flag changes when the whole
        // set is saved.
        BillingSettingsModel settings = *billing.state().value();
        settings.enableCreditSales = on;
        ASSERT_TRUE(billing.saveSettings(settings).ok());
    }
    // Opens the dialog; `ready` lets its first 100 ms pass.
    PaymentDialogContainer* open(bool ready = true) {
        dialog = openPaymentDialog(page, ventasScreenDeps(context));
        EXPECT_NE(dialog, nullptr);
        QObject::connect(&dialog->model(), &PaymentDialogModel::finished,
                         [this](const PaymentResult& r) { result = r; });
        settle();
        if (ready) {
            timers.advance(100ms);
            settle();
        }
        return dialog;
    }
    PaymentDialogContent* content() const { return dialog->content(); }
    // Looked up on every call, because choosing an option can replace the input: the credit panel
    // brings a field of its own. A pointer kept from before the choice may be the wrong one.
    QLineEdit* field() const { return content()->currentInput()->field(); }
    PaymentDialogActions* actions() const { return content()->currentActions(); }
    void type(const QString& text) {
        // The field opens with a preset amount; selecting it lets the first key replace it. Each
        // key is an edit of its own, so 2000 passes through 2, 20 and 200.
        field()->selectAll();
        QTest::keyClicks(field(), text);
        settle();
    }
    // Goes to the amount field unless another widget is given, as when a test checks that a key
    // works wherever the focus is.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : field(), Qt::Key(key), modifiers);
        settle();
    }
    void finishSteps() {
        // The same 2 s the model needs for processing, success and fade: 800 ms until the success
        // view shows and 1200 ms more until the dialog closes.
        timers.advance(2000ms);
        settle();
    }
    // The id is the payment method's number as text, or "credit" for the credit option.
    PaymentOptionButton* option(const QString& id) const {
        return content()->findChild<PaymentOptionButton*>(QStringLiteral("paymentOption_") + id);
    }
    void choose(const QString& id) {
        click(option(id));
        settle();
    }

    PaymentDialogContainer* dialog = nullptr;
    std::optional<PaymentResult> result;
};

TEST_F(PaymentDialogTest, EnterWithinTheFirst100MsDoesNothing) {
    open(false);
    EXPECT_EQ(dialog->model().selectedName(), "Efectivo");
    // The preset 1500.00 already covers the total, so only the missing 100 ms keep the button
    // disabled. The two keys that follow must respect the same wait.
    EXPECT_FALSE(actions()->confirmButton()->isEnabled());
    key(Qt::Key_Return);
    key(Qt::Key_F2);
    EXPECT_FALSE(dialog->model().isProcessing());
    timers.advance(100ms);
    settle();
    EXPECT_TRUE(actions()->confirmButton()->isEnabled());
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog->model().isProcessing());
    // The button loses its text while the payment is being processed.
    EXPECT_EQ(actions()->confirmText(), QString());
    timers.advance(800ms);
    settle();
    EXPECT_TRUE(dialog->showsSuccess());
    timers.advance(1200ms);
    settle();
    ASSERT_TRUE(result && result->confirmed);
    EXPECT_EQ(result->payments, (std::vector<PaymentEntry>{inCash(1500, 1500)}));
    EXPECT_EQ(host->count(), 0);
}

TEST_F(PaymentDialogTest, TheStatusLineAndTheConfirmButtonFollowTheAmount) {
    open();
    struct Row {
        const char* typed;
        const char* status;
        const char* face;
        const char* badge;
        bool enabled;
    };
    // Three things must agree for each amount: the status, the button's face and whether it is
    // enabled. Below the total the button offers to add a payment with F3, as for 1000.5, which
    // leaves 1500 - 1000.5 = 499.50. Zero and invalid text show the same face, but disabled.
    const std::vector<Row> table = {
        {"0", "Ingrese un monto", "AGREGAR PAGO", "F3", false},
        {"abc", "Monto inválido: escriba solo números, con punto y hasta dos decimales.", "AGREGAR PAGO", "F3", false},
        {"1500", "CAMBIO: ₡0.00", "CONFIRMAR", "F2 / Enter", true},
        {"2000", "CAMBIO: ₡500.00", "CONFIRMAR", "F2 / Enter", true},
        {"1000.5", "FALTA: ₡499.50", "AGREGAR PAGO", "F3", true},
    };
    for (const Row& row : table) {
        type(QString::fromUtf8(row.typed));
        EXPECT_EQ(content()->currentInput()->statusText(), QString::fromUtf8(row.status)) << row.typed;
        EXPECT_EQ(actions()->confirmText(), QString::fromUtf8(row.face)) << row.typed;
        EXPECT_EQ(actions()->confirmBadge(), QString::fromUtf8(row.badge)) << row.typed;
        EXPECT_EQ(actions()->confirmButton()->isEnabled(), row.enabled) << row.typed;
    }
    // 1000.5 is still in the field but hasn't been recorded, so the caption and the total remain
    // those of the whole sale.
    EXPECT_EQ(content()->totalCaption(), "Total a pagar");
    EXPECT_EQ(content()->totalText(), "₡1,500.00");
}

TEST_F(PaymentDialogTest, APartialPaymentShowsAsAChipAndOnItsButton) {
    open();
    type(QStringLiteral("1000"));
    // The 1000 covers only part of the 1500, so F3 records it and the dialog stays open.
    key(Qt::Key_F3);
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(content()->addedPayments(), QStringList{QStringLiteral("Efectivo: ₡1,000.00")});
    EXPECT_EQ(option(QString::number(cash))->recordedText(), "Abonado: ₡1,000.00");
    EXPECT_EQ(content()->totalCaption(), "Falta por cobrar");
    // One amount due: what is still owed, the same the status line says.
    EXPECT_EQ(content()->totalText(), "₡500.00");
    // The field still shows the 1000 of Efectivo. It is measured against the 1500 without its own
    // entry, so the status says 500, the same as the total above.
    EXPECT_EQ(content()->currentInput()->statusText(), "FALTA: ₡500.00");
    key(Qt::Key_Down);
    EXPECT_EQ(dialog->model().selectedName(), "Tarjeta");
    EXPECT_EQ(field()->text(), "500.00");
    EXPECT_EQ(content()->totalText(), "₡500.00");
    EXPECT_EQ(option(QString::number(cash))->recordedText(), "Abonado: ₡1,000.00");
    // The entry is removed while Tarjeta is selected, so Tarjeta's preset goes back from 500.00 to
    // the full 1500.00.
    click(content()->findChild<QToolButton*>(QStringLiteral("paymentRemove_%1").arg(cash)));
    EXPECT_TRUE(content()->addedPayments().isEmpty());
    EXPECT_EQ(field()->text(), "1500.00");
}

TEST_F(PaymentDialogTest, EveryConfirmKeyConfirmsAndEscapeCancels) {
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool confirmed;
    };
    // The preset amount covers the total, which is why F3 confirms here instead of adding a
    // partial payment. The Enter of the numeric pad is a key of its own in Qt and comes with the
    // keypad modifier.
    const std::vector<Row> table = {{Qt::Key_Return, Qt::NoModifier, true},
                                    {Qt::Key_Enter, Qt::KeypadModifier, true},
                                    {Qt::Key_F2, Qt::NoModifier, true},
                                    {Qt::Key_F3, Qt::NoModifier, true},
                                    {Qt::Key_Escape, Qt::NoModifier, false}};
    for (const Row& row : table) {
        // Without the reset, the result of the row before would satisfy the check even if this key
        // did nothing.
        result.reset();
        open();
        // Wherever the focus is in the content.
        content()->setFocus();
        key(row.key, row.modifiers, content());
        finishSteps();
        ASSERT_TRUE(result) << row.key;
        EXPECT_EQ(result->confirmed, row.confirmed) << row.key;
        EXPECT_EQ(host->count(), 0) << row.key;
    }
}

TEST_F(PaymentDialogTest, ArrowsMoveBetweenOptionsFromTheFieldAndHeld) {
    creditSales(true);
    open();
    key(Qt::Key_Down);
    EXPECT_EQ(dialog->model().selectedName(), "Tarjeta");
    EXPECT_TRUE(option(QString::number(card))->isSelected());
    // A held arrow repeats, and each repeat moves on as well.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(field(), &held);
    settle();
    EXPECT_TRUE(dialog->model().isCreditSelected());
    ASSERT_NE(content()->creditPanel(), nullptr);
    // The credit option has its own input inside the panel, and the keys must go on reaching the
    // current one: the two steps up are sent to that field.
    EXPECT_EQ(field(), content()->creditPanel()->input()->field());
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(dialog->model().selectedName(), "Efectivo");
    // The panel exists only while credit is selected.
    EXPECT_EQ(content()->creditPanel(), nullptr);
}

TEST_F(PaymentDialogTest, KeysTypedWhileTheDialogOpenedAreReplayed) {
    // The buffer has to be running before the keys arrive, and all of them come before open(). The
    // dialog then replays them: Down moves from Efectivo to Tarjeta, and the digits replace the
    // preset amount with 200.
    SaleKeyBuffer::start(timers);
    for (const auto& [k, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_Down, {}}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"}, {Qt::Key_0, "0"}}) {
        const QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, text);
        SaleKeyBuffer::handle(&event);
    }
    open();
    EXPECT_EQ(dialog->model().selectedName(), "Tarjeta");
    EXPECT_EQ(field()->text(), "200");
    // Opening the dialog ends the buffering, so later keys go to the dialog itself.
    EXPECT_FALSE(SaleKeyBuffer::isActive());
}

TEST_F(PaymentDialogTest, CreditToTheDefaultCustomerIsRefused) {
    creditSales(true);
    open();
    choose(QStringLiteral("credit"));
    PaymentCreditPanel* panel = content()->creditPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(actions()->confirmButton()->isEnabled());
    EXPECT_EQ(panel->customerName(), QString());
    EXPECT_EQ(actions()->confirmText(), "CONFIRMAR");
    // The button is disabled, but the key still answers, with a toast that says what is missing.
    key(Qt::Key_Return);
    EXPECT_EQ(toastText(), QString::fromUtf8(PaymentDialogModel::kNeedsCustomer));
    EXPECT_EQ(host->count(), 1);

    // "Consumidor final" picked in the selection dialog is refused too.
    clearToast();
    click(panel->findChild<QPushButton*>(QStringLiteral("creditCustomerSearch")));
    auto* select = qobject_cast<SelectCustomerDialog*>(topDialog());
    ASSERT_NE(select, nullptr);
    // The customers are not in the list as soon as the dialog opens, so time has to advance until
    // they arrive.
    test_support::advanceUntil(timers, [&] { return !select->listed().empty(); });
    int row = -1;
    // Finds the default customer by its id, 1, so the test doesn't depend on the order of the
    // list. If it isn't there, `row` stays at -1 and the test stops.
    for (int i = 0; i < int(select->listed().size()); ++i)
        if (select->listed()[std::size_t(i)].id == 1) row = i;
    ASSERT_GE(row, 0);
    select->pick(row);
    settle();
    EXPECT_EQ(toastText(), QString::fromUtf8(CheckoutProcessor::kCreditToDefault));
    // The refused choice leaves the credit without a customer, and only the payment dialog is
    // still open.
    EXPECT_FALSE(dialog->model().creditCustomerId());
    EXPECT_EQ(host->count(), 1);
}

TEST_F(PaymentDialogTest, APreselectedCustomerTheAdvanceChipsAndSwitchingAway) {
    creditSales(true);
    customer(42, QStringLiteral("Ana Mora"));
    CustomerModel ana;
    ana.id = 42;
    ana.name = QStringLiteral("Ana Mora");
    // The customer must be selected before the dialog opens, for the credit panel to start with
    // that name.
    context.read(selectedCustomerProvider).set(ana);
    context.read(paginatedCustomersProvider).refresh();
    settle();
    open();
    choose(QStringLiteral("credit"));
    PaymentCreditPanel* panel = content()->creditPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->customerName(), "Ana Mora");
    EXPECT_TRUE(actions()->confirmButton()->isEnabled());
    EXPECT_EQ(field()->text(), "0.00");
    // With an advance of zero there is nothing to assign to a method, so no chips are shown.
    EXPECT_TRUE(panel->methodChips().isEmpty());

    type(QStringLiteral("300"));
    EXPECT_EQ(panel->methodChips(), (QStringList{"Efectivo", "Tarjeta"}));
    EXPECT_EQ(panel->highlightedChip(), "Efectivo");
    EXPECT_EQ(content()->currentInput()->statusText(), "FALTA: ₡1,200.00");
    QPushButton* cardChip = nullptr;
    // findChildren also returns chips that are hidden, so visibility is checked. It is checked
    // relative to the panel, which doesn't depend on the window being shown.
    for (auto* chip : panel->findChildren<QPushButton*>(QStringLiteral("creditMethodChip")))
        if (chip->text() == QLatin1String("Tarjeta") && chip->isVisibleTo(panel)) cardChip = chip;
    click(cardChip);
    EXPECT_EQ(panel->highlightedChip(), "Tarjeta");
    // An advance of the whole 1500 leaves no debt, and the chips go away. Back at 300 they return,
    // and the test goes on to show that the choice of Tarjeta was kept.
    type(QStringLiteral("1500"));
    EXPECT_TRUE(panel->methodChips().isEmpty());
    EXPECT_EQ(content()->currentInput()->statusText(), "CAMBIO: ₡0.00");
    type(QStringLiteral("300"));

    choose(QString::number(cash));
    EXPECT_EQ(content()->creditPanel(), nullptr);
    EXPECT_TRUE(dialog->model().entries().empty());
    choose(QStringLiteral("credit"));
    // The earlier panel went away with the switch to Efectivo, so the pointer has to be fetched
    // again before it is used.
    panel = content()->creditPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->customerName(), "Ana Mora");
    EXPECT_EQ(field()->text(), "300.00");
    EXPECT_EQ(panel->highlightedChip(), "Tarjeta");
    key(Qt::Key_F2);
    finishSteps();
    ASSERT_TRUE(result && result->confirmed);
    EXPECT_EQ(result->customerId, 42);
    // The advance goes to the chosen chip's method and the rest becomes debt: 1500 - 300 = 1200.
    EXPECT_EQ(result->payments, (std::vector<PaymentEntry>{byCard(300), PaymentEntry::credit(1200)}));
}

TEST_F(PaymentDialogTest, WithFloatingKeyboardFieldsChoosingAnOptionLeavesTheFocus) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateKeyboardFloatingFieldsEnabled(true).ok());
    open();
    // Moves the focus off the amount field first; otherwise the field could already have it and
    // the check below would prove nothing.
    content()->setFocus();
    settle();
    choose(QString::number(card));
    EXPECT_EQ(dialog->model().selectedName(), "Tarjeta");
    EXPECT_FALSE(field()->hasFocus());

    // The setting is changed with the dialog open and applies to the next choice. With it off, the
    // field takes the focus with its text selected, so that typing replaces the preset.
    ASSERT_TRUE(context.read(generalSettingsProvider).updateKeyboardFloatingFieldsEnabled(false).ok());
    choose(QString::number(cash));
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->selectedText(), field()->text());
}

TEST_F(PaymentDialogTest, ShowPaymentDialogReturnsTheResult) {
    // Goes through the task and not through open(), so the fixture's `dialog` and `result` stay
    // unset. The helpers type() and key() depend on them, hence the longer path to the field
    // below.
    auto task = showPaymentDialog(page, ventasScreenDeps(context));
    settle();
    timers.advance(100ms);
    settle();
    auto* shown = qobject_cast<PaymentDialogContainer*>(topDialog());
    ASSERT_NE(shown, nullptr);
    shown->content()->currentInput()->field()->selectAll();
    QTest::keyClicks(shown->content()->currentInput()->field(), QStringLiteral("2000"));
    QTest::keyClick(shown->content()->currentInput()->field(), Qt::Key_F2);
    const PaymentResult answer = test_support::drive(std::move(task), timers);
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.totalChange, 500.0);
    // 2000 received for 1500 owed: the entry keeps both, and the difference of 500 is the total
    // change.
    EXPECT_EQ(answer.payments, (std::vector<PaymentEntry>{inCash(1500, 2000)}));
}

}  // namespace

TEST_F(PaymentDialogTest, AnAmountThatCannotBePaidIsToldOnScreenAndStoresNothing) {
    open();
    const QString limit = QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99.");
    const auto* options = content()->findChild<QWidget*>("paymentOptionsPane");
    ASSERT_NE(options, nullptr);
    // Measured before any message appears, as the reference for the layout check in the loop.
    const int optionsWidth = options->width();
    // One amount for each way to fail: above the maximum, far above it, three decimals, no number,
    // and 60000, which exceeds 1500 + 50000 = 51500, the most that cash accepts for this sale.
    for (const char* typed : {"1000000000", "99999999999999", "12.345", "abc", "60000"}) {
        SCOPED_TRACE(typed);
        // Hides the toast of the previous amount, so that the text compared below belongs to this
        // one.
        toast->hide();
        type(QString::fromLatin1(typed));
        const QString status = content()->currentInput()->statusText();
        EXPECT_FALSE(status.startsWith(QStringLiteral("CAMBIO"))) << status.toStdString();
        // A long message wraps; it does not squeeze the methods aside.
        EXPECT_EQ(options->width(), optionsWidth);
        for (const int confirming : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
            key(confirming);
            // The reason is the same on the status line and in the toast, whichever key is used.
            EXPECT_EQ(toastText(), status);
            EXPECT_FALSE(dialog->model().isProcessing());
        }
        click(actions()->findChild<QPushButton*>("paymentConfirm"));
        EXPECT_FALSE(dialog->model().isProcessing());
    }
    type(QStringLiteral("1000000000"));
    EXPECT_EQ(content()->currentInput()->statusText(), limit);
    // A correct amount clears the refusal, and the payment then goes through in the same dialog.
    type(QStringLiteral("2000"));
    EXPECT_EQ(content()->currentInput()->statusText(), "CAMBIO: ₡500.00");
    key(Qt::Key_Return);
    finishSteps();
    ASSERT_TRUE(result && result->confirmed);
    EXPECT_EQ(result->totalChange, 500.0);
}

TEST(PaymentSuccessView, ItsTextsCanBeReadOnTheSuccessColourOfEitherTheme) {
    ThemeController theme;
    for (const char* mode : {"dark", "light"}) {
        SCOPED_TRACE(mode);
        theme.apply(QStringLiteral("naranja"), QString::fromLatin1(mode));
        // Built inside the loop, after the theme is applied, so that its ink is chosen for the
        // success colour of that mode.
        const PaymentSuccessView view;
        EXPECT_GE(look::contrast(view.ink(), look::success()), 4.5);
        const auto* title = view.findChild<QLabel*>("paymentSuccessTitle");
        ASSERT_NE(title, nullptr);
        // The ink is only useful if the label really uses it, so its colour name must appear in
        // the title's style sheet.
        EXPECT_TRUE(title->styleSheet().contains(view.ink().name()));
    }
    // The colours read through look:: are shared by the whole program, so the theme is applied
    // once more to keep this test's last mode from reaching later ones.
    theme.apply(QString(), QString());
}
