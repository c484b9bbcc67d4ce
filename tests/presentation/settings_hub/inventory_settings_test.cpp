// The inventory settings page: the threshold as typed, an edit left without
// Enter, the rows that follow the inventory switch, the confirmations and the
// accordion.

#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/inventory/inventory_general_section.h"
#include "presentation/screens/settings/inventory/inventory_settings_screen.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Tests the inventory settings page by typing into the threshold field and clicking switches, then
// comparing the field, the stored record and the toast. Setup stores a known start, inventory on
// and a threshold of 5, before the page is built. The first call to page() also opens the general
// card, so its widgets are on show for the tests. The threshold is stored on Enter or by
// submitThreshold(); otherwise the record decides what the field shows, unless the field has the
// focus.
class InventorySettingsTest : public SettingsSectionsTest {
protected:
    // The base fixture comes first, since settings() reads from its context. Inventory has to be
    // on, because the stock rows, with the threshold among them, are hidden without it.
    void SetUp() override {
        SettingsSectionsTest::SetUp();
        ASSERT_TRUE(settings().updateEnableInventory(true).ok());
        ASSERT_TRUE(settings().updateLowStockAlertThreshold(5).ok());
    }
    InventorySettingsScreen* page() {
        if (!screen) {
            screen = show(new InventorySettingsScreen(settingsPagesDeps(context)));
            // Cards start closed, and opening this one here spares the tests that step. Call
            // page() once only for its effect when a test uses find() directly.
            click(screen->card(InventorySettingsScreen::general)->header());
        }
        return screen;
    }
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    const GeneralSettingsModel& record() { return *settings().state().value(); }
    QLineEdit* threshold() { return page()->findChild<QLineEdit*>(QStringLiteral("lowStockThresholdField")); }

    InventorySettingsScreen* screen = nullptr;
};

// Text that isn't a whole number counts as none and clears the field, and it is still stored and
// confirmed like a number.
TEST_F(InventorySettingsTest, ASubmittedThresholdIsReadAsAWholeNumberOrNone) {
    struct Case {
        QString typed;
        std::optional<qint64> stored;
        QString shown;
    };
    // The last two rows sit on either side of the 64-bit limit: 9223372036854775807 is stored, and
    // one more doesn't fit and becomes none. Negative numbers and zero are kept as typed.
    const Case cases[] = {
        {QStringLiteral("12"), 12, QStringLiteral("12")},
        {QStringLiteral(" 7 "), 7, QStringLiteral("7")},
        {QStringLiteral("-3"), -3, QStringLiteral("-3")},
        {QStringLiteral("0"), 0, QStringLiteral("0")},
        {QString(), std::nullopt, QString()},
        {QStringLiteral("abc"), std::nullopt, QString()},
        {QStringLiteral("2.5"), std::nullopt, QString()},
        {QStringLiteral("9223372036854775808"), std::nullopt, QString()},
        {QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max(),
         QStringLiteral("9223372036854775807")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Back to 5 before each case, so that a submission that stored nothing can't pass on the
        // value of the case before, as with the four rows in a row that expect none.
        ASSERT_TRUE(settings().updateLowStockAlertThreshold(5).ok());
        toast->clear();
        threshold()->setFocus();
        threshold()->setText(c.typed);
        QTest::keyClick(threshold(), Qt::Key_Return);
        settle();
        EXPECT_EQ(record().lowStockAlertThreshold, c.stored);
        // The field is written again from the stored value: " 7 " comes back as "7", and "2.5"
        // leaves it empty.
        EXPECT_EQ(threshold()->text(), c.shown);
        EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
    }
}

// Leaving the field doesn't submit it. The typed text stays until the next publication, which then
// puts the stored value back.
TEST_F(InventorySettingsTest, AnEditLeftWithoutEnterIsNotStoredAndGivesWayToTheStoredValue) {
    threshold()->setFocus();
    // The keys go in after the 5 already there, which is why the field reads 542 further down.
    QTest::keyClicks(threshold(), QStringLiteral("42"));
    find<ToggleSwitch>("inventoryBlockSaleSwitch")->setFocus();
    settle();
    EXPECT_EQ(record().lowStockAlertThreshold, 5);
    EXPECT_EQ(threshold()->text(), QStringLiteral("542"));  // kept until the section shows again
    // Storing the other setting publishes a new record while the threshold field is without focus,
    // so its text returns to 5.
    click(find<ToggleSwitch>("inventoryBlockSaleSwitch"));
    EXPECT_TRUE(record().blockSaleWhenOutOfStock);
    EXPECT_EQ(threshold()->text(), QStringLiteral("5"));

    // While the field has the focus, a new publication leaves its text alone.
    threshold()->setFocus();
    threshold()->setText(QStringLiteral("8"));
    // The same kind of publication as above, but now the field has the focus and the 8 being typed
    // must survive.
    ASSERT_TRUE(settings().updateBlockSaleWhenOutOfStock(false).ok());
    EXPECT_EQ(threshold()->text(), QStringLiteral("8"));
}

TEST_F(InventorySettingsTest, WithInventoryOffTheStockRowsHideAndTheNoteStays) {
    page();
    // The widget is looked up once and checked through both clicks, so the rows have to be hidden
    // and shown, not destroyed and made again.
    auto* rows = find<QWidget>("inventoryStockRows");
    EXPECT_TRUE(rows->isVisibleTo(window.get()));
    click(find<ToggleSwitch>("inventoryEnableSwitch"));
    EXPECT_FALSE(record().enableInventory);
    EXPECT_FALSE(rows->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QWidget>("inventoryInfoBox")->isVisibleTo(window.get()));
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
    click(find<ToggleSwitch>("inventoryEnableSwitch"));
    EXPECT_TRUE(rows->isVisibleTo(window.get()));
}

TEST_F(InventorySettingsTest, AFailedWriteShowsTheErrorInsteadOfTheConfirmation) {
    page();
    // The setup and the page have already done their work, so the starting values are stored and
    // only the actions below fail.
    refuseWrites(QStringLiteral("general_settings_table"));
    struct Case {
        const char* name;
        // Kept as functions so that each action runs inside the loop, after the toast of the one
        // before was cleared.
        std::function<void()> act;
    };
    const Case cases[] = {
        {"inventory switch", [this] { click(find<ToggleSwitch>("inventoryEnableSwitch")); }},
        {"threshold",
         [this] {
             // Submits through the section itself, so this case depends on neither focus nor key
             // handling.
             threshold()->setText(QStringLiteral("9"));
             page()->findChild<InventoryGeneralSection*>()->submitThreshold();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toast->clear();
        c.act();
        EXPECT_EQ(toast->kind(), ToastKind::error);
        EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
    }
    // Both attempts must leave the record at the values from SetUp, true and 5.
    EXPECT_TRUE(record().enableInventory);
    EXPECT_EQ(record().lowStockAlertThreshold, 5);
}

// The general card is already open through page(), so a single click checks both the opening and
// the closing.
TEST_F(InventorySettingsTest, OpeningThePrintingCardClosesTheGeneralOne) {
    page();
    ExpandableSettingsCard* general = page()->card(InventorySettingsScreen::general);
    ExpandableSettingsCard* printing = page()->card(InventorySettingsScreen::printing);
    EXPECT_TRUE(general->isExpanded());
    click(printing->header());
    EXPECT_FALSE(general->isExpanded());
    EXPECT_TRUE(printing->isExpanded());
    // Both bodies were made with the page and stay.
    EXPECT_NE(general->body(), nullptr);
    // A collapsed card hides its body but keeps it, so whatever the section holds isn't lost by
    // closing the card.
    EXPECT_FALSE(general->body()->isVisibleTo(window.get()));
}

}  // namespace
