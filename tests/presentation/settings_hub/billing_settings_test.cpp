// The invoicing settings page: the section of the location, the accordion,
// the loading and error forms, the quantity switch and the design dialog.

#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/print_design_dialog.h"
#include "presentation/screens/settings/printers/billing_printer_section.h"
#include "presentation/screens/settings/printing/design/printing_design_section.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class BillingSettingsTest : public SettingsSectionsTest {
protected:
    // The section counts only in the call that creates the page. Later calls return the same
    // screen and ignore it, so a test that wants another section has to clear the pointer first.
    BillingSettingsScreen* page(std::optional<QString> section = std::nullopt) {
        if (!screen) screen = show(new BillingSettingsScreen(settingsPagesDeps(context), std::move(section)));
        return screen;
    }
    BillingSettingsNotifier& billing() { return context.read(billingSettingsProvider); }
    // Dereferences the value directly, so it may be called only while the state carries a record.
    const BillingSettingsModel& record() { return *billing().state().value(); }
    // The flags come in the order general, printer, payment, so {false, false, true} means that
    // the payment card alone is open.
    std::vector<bool> open() {
        std::vector<bool> flags;
        for (auto which :
             {BillingSettingsScreen::general, BillingSettingsScreen::printer, BillingSettingsScreen::payment})
            flags.push_back(page()->card(which)->isExpanded());
        return flags;
    }

    BillingSettingsScreen* screen = nullptr;
};

TEST_F(BillingSettingsTest, OnlyThePaymentSectionOpensItsCardAndScrollsToIt) {
    struct Case {
        std::optional<QString> section;
        bool paymentOpen;
    };
    // The section is matched by its exact text. "PAYMENT" opens nothing, and neither does
    // "printer", although the page has a printer card.
    const Case cases[] = {
        {QStringLiteral("payment"), true},
        {std::nullopt, false},
        {QStringLiteral("printer"), false},
        {QStringLiteral("PAYMENT"), false},
    };
    // The low window makes the content taller than the view; without that the scroll bar would
    // have no range and could not leave 0.
    window->resize(900, 420);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.value_or(QStringLiteral("none")).toStdString());
        screen = nullptr;
        page(c.section);
        settle();
        EXPECT_EQ(open(), (std::vector<bool>{false, false, c.paymentOpen}));
        QScrollBar* bar = page()->scrollArea()->verticalScrollBar();
        if (c.paymentOpen) {
            const int top =
                page()->card(BillingSettingsScreen::payment)->mapTo(page()->scrollArea()->widget(), QPoint()).y();
            EXPECT_GT(bar->value(), 0);
            // A scroll bar stops at its maximum. If the card began at 700 and the maximum were
            // 500, the bar would stand at 500 with the card below the upper edge.
            EXPECT_EQ(bar->value(), std::min(top, bar->maximum()));
        } else {
            EXPECT_EQ(bar->value(), 0);
        }
        delete screen;
    }
    // The last page was deleted in the loop, so the pointer is cleared and cannot be used again by
    // page().
    screen = nullptr;
}

TEST_F(BillingSettingsTest, OpeningACardClosesTheOtherAndAClickOnTheOpenOneClosesIt) {
    page();
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false}));
    // isVisibleTo asks whether the body would show if the window did, so the answer depends on the
    // card and not on the window being on screen.
    EXPECT_FALSE(page()->card(BillingSettingsScreen::general)->body()->isVisibleTo(window.get()));
    click(page()->card(BillingSettingsScreen::general)->header());
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(page()->card(BillingSettingsScreen::general)->body()->isVisibleTo(window.get()));
    click(page()->card(BillingSettingsScreen::printer)->header());
    EXPECT_EQ(open(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(page()->card(BillingSettingsScreen::general)->body()->isVisibleTo(window.get()));
    click(page()->card(BillingSettingsScreen::printer)->header());
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false}));
    // Closed or open, each card keeps the body it was made with.
    EXPECT_EQ(page()->card(BillingSettingsScreen::printer)->body(), page()->findChild<BillingPrinterSection*>());
}

TEST_F(BillingSettingsTest, WhileLoadingThePageIsOnlyAProgressIndicator) {
    // The loading state is published before the page is made, so the page starts without its
    // header and cards. They are expected to exist only once the reload has brought a record.
    publishState(billing(), AsyncValue<BillingSettingsModel>::loading());
    page();
    EXPECT_TRUE(find<QWidget>("billingSettingsLoading")->isVisible());
    EXPECT_EQ(find<QWidget>("settingsPageHeader"), nullptr);
    EXPECT_EQ(page()->card(BillingSettingsScreen::general), nullptr);
    ASSERT_TRUE(billing().reload().ok());
    EXPECT_FALSE(find<QWidget>("billingSettingsLoading")->isVisible());
    EXPECT_TRUE(find<QWidget>("settingsPageHeader")->isVisible());
}

TEST_F(BillingSettingsTest, AnErrorReplacesThePageAndTheCardsComeBackFresh) {
    page();
    click(page()->card(BillingSettingsScreen::payment)->header());
    // A QPointer becomes null when its widget is destroyed, which lets the test tell deleted cards
    // from merely hidden ones.
    QPointer<QWidget> before = page()->card(BillingSettingsScreen::payment);
    // The error still carries the last record, yet the page has to show the message alone and not
    // go on with the old values.
    publishState(billing(), AsyncValue<BillingSettingsModel>::error(QStringLiteral("disco lleno"), record()));
    settle();
    auto* message = find<QLabel>("billingSettingsMessage");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Error: disco lleno"));
    EXPECT_EQ(page()->card(BillingSettingsScreen::payment), nullptr);
    EXPECT_TRUE(before.isNull());

    ASSERT_TRUE(billing().reload().ok());
    settle();
    ASSERT_NE(page()->card(BillingSettingsScreen::payment), nullptr);
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(open(), (std::vector<bool>{false, false, true}));  // the flags outlive the cards
}

TEST_F(BillingSettingsTest, TheQuantitySwitchStoresItsFieldAloneAndConfirmsOnlyAfterTheSave) {
    // Other fields are given values as well, so the comparison of whole records below would reveal
    // a save that touched more than the quantity field.
    BillingSettingsModel start = record();
    start.paperSize = QStringLiteral("58mm");
    start.enableCreditSales = true;
    start.showQuantityDialog = true;
    ASSERT_TRUE(billing().saveSettings(start).ok());
    page();
    auto* quantity = find<ToggleSwitch>("quantityDialogSwitch");
    ASSERT_TRUE(quantity->isChecked());
    click(quantity);
    BillingSettingsModel expected = start;
    expected.showQuantityDialog = false;
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);

    refuseWrites(QStringLiteral("billing_settings"));
    // The switch is looked up again, so the test does not rely on the widget found before the
    // first save. This time the write is refused, and the toast must carry the error in place of
    // the confirmation.
    click(find<ToggleSwitch>("quantityDialogSwitch"));
    EXPECT_TRUE(billing().state().isError());
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
    EXPECT_EQ(find<QLabel>("billingSettingsMessage")->text().left(7), QStringLiteral("Error: "));
}

TEST_F(BillingSettingsTest, TheDesignCardOpensTheEditorInABoundedDialogThatItCloses) {
    window->resize(1400, 1000);
    page();
    click(find<QAbstractButton>("billingDesignCard"));
    ASSERT_EQ(host->count(), 1);
    // The cast gives null for content of another type, so the next check also proves that the
    // dialog holds this frame.
    auto* frame = qobject_cast<PrintDesignDialogFrame*>(host->top()->content());
    ASSERT_NE(frame, nullptr);
    EXPECT_LE(frame->width(), PrintDesignDialogFrame::kMaxWidth);
    EXPECT_LE(frame->height(), PrintDesignDialogFrame::kMaxHeight);
    EXPECT_TRUE(host->top()->options().barrierDismissible);
    auto* editor = frame->findChild<PrintingDesignSection*>();
    ASSERT_NE(editor, nullptr);
    // Emitting the signal stands for the editor asking to be closed. The dialog has to answer by
    // leaving the host, which the count of 0 confirms.
    emit editor->closeRequested();
    settle();
    EXPECT_EQ(host->count(), 0);
}

}  // namespace
