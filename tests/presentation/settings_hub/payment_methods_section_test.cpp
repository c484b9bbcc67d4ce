// The payment methods card: the add and edit dialog, the switches, the empty
// state and a store that fails.

#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_payment_methods_section.h"
#include "presentation/screens/settings/billing/payment_method_dialog.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tests the payment methods card from its buttons down to the repository. Adding and editing go
// through a dialog in the host, and row switches store at once; the tests then read the methods
// back and compare them with the rows on screen. The credit switch takes another path: the section
// hands a changed copy of its settings to a callback, which the fixture collects. Stored methods
// are reached by position, with the newest expected last. Tests change the table directly or
// refuse its writes to reach the empty state and the failures.
class PaymentMethodsSectionTest : public SettingsSectionsTest {
protected:
    BillingPaymentMethodsSection* showSection(bool creditSales = false) {
        BillingSettingsModel settings;
        settings.enableCreditSales = creditSales;
        auto* section = show(new BillingPaymentMethodsSection(
            settingsPagesDeps(context), settings,
            [this](const BillingSettingsModel& changed) { this->changed.push_back(changed); }));
        return section;
    }
    PaymentMethodNotifier& methods() { return context.read(paymentMethodProvider); }
    // Asks the repository on each call, so it shows what was stored even where the notifier's list
    // is out of date.
    std::vector<PaymentMethodModel> stored() { return context.read(paymentMethodRepositoryProvider).getAllMethods(); }
    // Opens the add dialog, types `name` and presses "Crear".
    void add(const QString& name, bool acceptsChange = false) {
        click(find<QPushButton>("addPaymentMethod"));
        // An ASSERT in a helper leaves only the helper, so when the dialog doesn't open the
        // calling test still runs on to its own checks.
        ASSERT_TRUE(inDialog<QLineEdit>("paymentMethodName"));
        inDialog<QLineEdit>("paymentMethodName")->setText(name);
        if (acceptsChange) click(inDialog<QAbstractButton>("paymentMethodAcceptsChange"));
        click(inDialog<QPushButton>("paymentMethodSave"));
    }
    // Counts the name labels, one per row. The list widget may be missing, as in the empty state,
    // and that counts as 0.
    int rows() const {
        QWidget* list = find<QWidget>("paymentMethodsList");
        return list ? int(list->findChildren<QLabel*>(QStringLiteral("paymentMethodRowName")).size()) : 0;
    }

    std::vector<BillingSettingsModel> changed;
};

// The cases share one database and build on each other, so their order matters: "Dólares" has to
// be stored before the rows that repeat it.
TEST_F(PaymentMethodsSectionTest, TheDialogStoresATrimmedNameAndStaysOpenOnABlankOne) {
    struct Case {
        QString typed;
        std::optional<QString> storedAs;  // none: nothing stored, the dialog stays
        QString error{};
    };
    // Names are compared without regard to case, accents or outer blanks: "DOLARES " meets
    // "Dólares" and is refused, with the stored spelling in the message. The "efectivo" row relies
    // on a method "Efectivo" that is there from the start.
    const Case cases[] = {
        {QStringLiteral("  Sinpe Móvil  "), QStringLiteral("Sinpe Móvil")},
        {QStringLiteral("Dólares"), QStringLiteral("Dólares")},
        // The till would show two buttons for one method.
        {QStringLiteral("Dólares"), std::nullopt, QStringLiteral("Ya existe el método \"Dólares\".")},
        {QStringLiteral("DOLARES "), std::nullopt, QStringLiteral("Ya existe el método \"Dólares\".")},
        {QStringLiteral("efectivo"), std::nullopt, QStringLiteral("Ya existe el método \"Efectivo\".")},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
    };
    showSection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::size_t before = stored().size();
        add(c.typed);
        if (c.storedAs) {
            EXPECT_EQ(host->count(), 0);
            // Stops the test when nothing was added, since back() below would then be an older
            // method, or undefined on an empty list.
            ASSERT_EQ(stored().size(), before + 1);
            EXPECT_EQ(stored().back().name, *c.storedAs);
            EXPECT_TRUE(stored().back().isActive);
            EXPECT_FALSE(stored().back().acceptsChange);
            EXPECT_EQ(rows(), int(before + 1));
        } else {
            EXPECT_EQ(host->count(), 1);
            EXPECT_EQ(stored().size(), before);
            EXPECT_EQ(toastText(), QString());
            const QLabel* error = inDialog<QLabel>("paymentMethodNameError");
            ASSERT_NE(error, nullptr);
            // The label exists even without an error, so a hidden one is read as no text. Blank
            // names keep the dialog open but give no message.
            EXPECT_EQ(error->isVisible() ? error->text() : QString(), c.error);
            // A refused name leaves the dialog open, and the next case needs an empty host.
            host->closeAll();
            settle();
        }
    }
}

// The method is switched off first, so that a save which reset the state to active would be
// noticed.
TEST_F(PaymentMethodsSectionTest, AnEditKeepsTheIdAndTheActiveStateAndCancelKeepsTheMethod) {
    showSection();
    add(QStringLiteral("Sinpe"));
    PaymentMethodModel sinpe = stored().back();
    // Goes through the notifier, not the row switch, to prepare the state; the row is checked
    // afterwards.
    methods().updateMethod(sinpe.copyWith({.isActive = false}));
    settle();

    // The inactive method stays listed with its switch off.
    const auto switches = find<QWidget>("paymentMethodsList")->findChildren<ToggleSwitch*>();
    ASSERT_FALSE(switches.isEmpty());
    EXPECT_FALSE(switches.back()->isChecked());

    auto edit = [this] {
        // The list is searched again on each call, so no pointer is kept to a row that a store may
        // have replaced. The last button belongs to the newest method.
        click(find<QWidget>("paymentMethodsList")
                  ->findChildren<QAbstractButton*>(QStringLiteral("paymentMethodEdit"))
                  .back());
        EXPECT_EQ(inDialog<QLabel>("paymentMethodDialogTitle")->text(), QStringLiteral("Editar Método"));
        EXPECT_EQ(inDialog<QPushButton>("paymentMethodSave")->text(), QStringLiteral("Guardar"));
    };
    edit();
    EXPECT_EQ(inDialog<QLineEdit>("paymentMethodName")->text(), QStringLiteral("Sinpe"));
    inDialog<QLineEdit>("paymentMethodName")->setText(QStringLiteral("Otro"));
    // Both inputs are changed before cancelling, so the two checks on the stored method show that
    // neither leaked through.
    click(inDialog<QAbstractButton>("paymentMethodAcceptsChange"));
    click(inDialog<QPushButton>("paymentMethodCancel"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(stored().back().name, QStringLiteral("Sinpe"));
    EXPECT_FALSE(stored().back().acceptsChange);

    edit();
    inDialog<QLineEdit>("paymentMethodName")->setText(QStringLiteral(" Sinpe Móvil "));
    click(inDialog<QAbstractButton>("paymentMethodAcceptsChange"));
    EXPECT_EQ(inDialog<QLabel>("paymentMethodChangeLine")->text(),
              QStringLiteral("La caja calculará el cambio a devolver."));
    click(inDialog<QPushButton>("paymentMethodSave"));
    const PaymentMethodModel edited = stored().back();
    // The same id shows that the edit changed the method in place instead of adding a second one
    // under the new name.
    EXPECT_EQ(edited.id, sinpe.id);
    EXPECT_EQ(edited.name, QStringLiteral("Sinpe Móvil"));
    EXPECT_FALSE(edited.isActive);
    EXPECT_TRUE(edited.acceptsChange);
    EXPECT_TRUE(find<QLabel>("paymentMethodRowChange"));

    // Switched on again from its row; name and change flag stay.
    click(find<QWidget>("paymentMethodsList")->findChildren<ToggleSwitch*>().back());
    EXPECT_TRUE(stored().back().isActive);
    EXPECT_EQ(stored().back().name, QStringLiteral("Sinpe Móvil"));
    EXPECT_EQ(toastText(), QString());  // nothing here confirms
}

TEST_F(PaymentMethodsSectionTest, WithoutMethodsTheEmptyStateOpensTheAddDialogAsTheButtonDoes) {
    showSection();
    database->connection().execute(QStringLiteral("DELETE FROM payment_methods"));
    // The rows were deleted without the notifier knowing, so it has to load again before the
    // section can show its empty state.
    methods().loadMethods();
    settle();
    ASSERT_TRUE(find<QWidget>("paymentMethodsEmpty"));
    EXPECT_EQ(rows(), 0);
    // Both buttons must open the same blank dialog. Closing it without saving keeps the table
    // empty, so the second round starts like the first.
    for (const char* opener : {"createFirstPaymentMethod", "addPaymentMethod"}) {
        SCOPED_TRACE(opener);
        click(find<QAbstractButton>(opener));
        ASSERT_EQ(host->count(), 1);
        EXPECT_EQ(inDialog<QLabel>("paymentMethodDialogTitle")->text(), QStringLiteral("Nuevo Método"));
        EXPECT_EQ(inDialog<QPushButton>("paymentMethodSave")->text(), QStringLiteral("Crear"));
        EXPECT_EQ(inDialog<QLabel>("paymentMethodChangeLine")->text(), QStringLiteral("Solo cobro exacto."));
        host->closeAll();
        settle();
    }
    // The first stored method has to swap the empty state for the list, and the change flag ticked
    // in the dialog must arrive with it.
    add(QStringLiteral("Efectivo"), true);
    EXPECT_FALSE(find<QWidget>("paymentMethodsEmpty"));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(stored().back().acceptsChange);
}

// Unlike a refused name, a failed store closes the dialog; the message then comes as a toast.
TEST_F(PaymentMethodsSectionTest, AFailedStoreClosesTheDialogShowsTheErrorAndKeepsTheList) {
    showSection();
    // Stored while writes still work, to have an active method whose switch can be tried after
    // they are refused.
    add(QStringLiteral("Sinpe"));
    const int before = rows();
    const std::vector<PaymentMethodModel> kept = stored();
    refuseWrites(QStringLiteral("payment_methods"));

    add(QStringLiteral("Dólares"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
    EXPECT_EQ(rows(), before);

    // A refused switch shows the stored position again.
    auto* active = find<QWidget>("paymentMethodsList")->findChildren<ToggleSwitch*>().back();
    ASSERT_TRUE(active->isChecked());
    click(active);
    // Looked up again instead of using the pointer from before the click, since the section may
    // have built its rows anew.
    EXPECT_TRUE(find<QWidget>("paymentMethodsList")->findChildren<ToggleSwitch*>().back()->isChecked());
    EXPECT_EQ(stored().size(), kept.size());
    EXPECT_TRUE(stored().back().isActive);
}

TEST_F(PaymentMethodsSectionTest, TheCreditSwitchHandsOnACopyWithTheNewPosition) {
    showSection(false);
    click(find<QAbstractButton>("creditSalesSwitch"));
    // One click must call back once, with the whole settings object and the credit flag turned
    // from false to true. No toast is expected from the section here.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(changed.back().enableCreditSales);
    EXPECT_EQ(toastText(), QString());
}

}  // namespace
