// The cash register settings page: the accordion, the app bar over the
// loading and error forms, and the stateless sub-option row.

#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/cash/cash_settings_screen.h"
#include "presentation/screens/settings/cash/sub_option_checkbox.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QLabel>

namespace {

// Drives the cash register settings page by clicks and published states, then reads back which
// cards are expanded and which widgets show. The page is built on first use, so a test can publish
// a state of the closing settings first and see the page start in it. Cards exist while those
// settings hold data; in the loading and error forms card() gives null. The sub-option row is
// tested alone, without the fixture.
class CashSettingsTest : public SettingsSectionsTest {
protected:
    CashSettingsScreen* page() {
        if (!screen) screen = show(new CashSettingsScreen(settingsPagesDeps(context)));
        return screen;
    }
    ClosingSettingsNotifier& closing() { return context.read(closingSettingsProvider); }
    // Lists the expanded flags in the order general, extra, printer. It needs the cards to exist,
    // so it can't be used in the loading or error form, where card() gives null.
    std::vector<bool> open() {
        std::vector<bool> flags;
        for (auto which : {CashSettingsScreen::general, CashSettingsScreen::extra, CashSettingsScreen::printer})
            flags.push_back(page()->card(which)->isExpanded());
        return flags;
    }

    CashSettingsScreen* screen = nullptr;
};

TEST_F(CashSettingsTest, TheCardsOpenOneAtATime) {
    page();
    // The page starts with its cards closed, so the flags that follow come from the clicks alone.
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false}));
    click(page()->card(CashSettingsScreen::general)->header());
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false}));
    // isVisibleTo asks whether the widget would show if the window did, so a collapsed card
    // between the two makes it false.
    EXPECT_TRUE(find<QWidget>("CashGeneralSection")->isVisibleTo(window.get()));
    // The open card isn't clicked again: opening the second must close the first, taking the flags
    // from {true, false, false} to {false, true, false}.
    click(page()->card(CashSettingsScreen::extra)->header());
    EXPECT_EQ(open(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(find<QWidget>("CashGeneralSection")->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QWidget>("CashExtraFeaturesSection")->isVisibleTo(window.get()));
}

TEST_F(CashSettingsTest, TheAppBarStaysOverTheLoadingAndTheErrorForms) {
    // Published before page() builds the screen, so the loading form is the first thing it shows.
    publishState(closing(), AsyncValue<ClosingPreviewModel>::loading());
    page();
    EXPECT_TRUE(find<QWidget>("settingsPageHeader")->isVisible());
    EXPECT_TRUE(find<QWidget>("cashSettingsLoading")->isVisible());
    EXPECT_EQ(page()->card(CashSettingsScreen::general), nullptr);

    // The same page must move from loading to data when the settings arrive, and the cards are
    // made at that point.
    ASSERT_TRUE(closing().reload().ok());
    ASSERT_NE(page()->card(CashSettingsScreen::general), nullptr);
    // Comes after the cards exist, so it also checks that an error takes them away again.
    publishState(closing(), AsyncValue<ClosingPreviewModel>::error(QStringLiteral("sin acceso")));
    settle();
    EXPECT_TRUE(find<QWidget>("settingsPageHeader")->isVisible());
    auto* error = find<QLabel>("cashSettingsError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Error al cargar configuración:\nsin acceso"));
    EXPECT_EQ(page()->card(CashSettingsScreen::general), nullptr);
    // The section must be gone from the widget tree, not merely hidden behind the error text.
    EXPECT_EQ(find<QWidget>("CashGeneralSection"), nullptr);
}

// The row keeps no state of its own: it hands on the opposite of its value and waits for its owner
// to build a new row with it.
TEST(SubOptionCheckbox, ShowsItsValueAndHandsOnTheOtherOne) {
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value);
        std::vector<bool> handed;
        SubOptionCheckbox row(QStringLiteral("No mostrar efectivo en cierre de caja"), value,
                              [&handed](bool next) { handed.push_back(next); });
        EXPECT_EQ(row.isChecked(), value);
        row.click();
        // Comparing the whole list also proves that one click calls back exactly once: for true it
        // must be {false}.
        EXPECT_EQ(handed, std::vector<bool>{!value});
        EXPECT_EQ(row.isChecked(), value);  // until its owner builds it again
    }
}

}  // namespace
