// The appearance page: the defaults, the mode tiles by width, storing each
// choice at once, and the defaults again while the settings are failed.

#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/appearance/appearance_settings_screen.h"
#include "presentation/screens/settings/appearance/mode_selector.h"
#include "presentation/screens/settings/appearance/style_list.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

struct FakeAppearance final : platform::SystemAppearance {
    bool dark = false;
    platform::ChangeListeners listeners;
    bool isDark() const override { return dark; }
    platform::Subscription subscribe(std::function<void()> onChange) override {
        return listeners.add(std::move(onChange));
    }
    void change(bool toDark) {
        // The value changes before the listeners are told, so a listener that asks isDark() during
        // the call already gets the new answer.
        dark = toDark;
        listeners.notify();
    }
};

class AppearanceSettingsTest : public SettingsSectionsTest {
protected:
    AppearanceSettingsScreen* page() {
        // The page is made on first use and then reused. A test that needs other arguments assigns
        // screen itself before it calls page(), as the one with the fake desktop does.
        if (!screen) screen = show(new AppearanceSettingsScreen(settingsPagesDeps(context)));
        return screen;
    }
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    ModeTile* tile(const QString& mode) { return page()->findChild<ModeTile*>(QStringLiteral("modeTile_") + mode); }
    QPushButton* style(const QString& id) { return page()->findChild<QPushButton*>(QStringLiteral("styleTile_") + id); }
    // The mode and style the page shows as chosen.
    std::pair<QString, QString> shownChoice() {
        // Each text stays empty when nothing is marked, and the last marked tile wins if there are
        // several. Tests that must tell those cases apart use shown(), which keeps lists.
        QString mode, styleId;
        for (ModeTile* t : page()->findChildren<ModeTile*>())
            if (t->selected()) mode = t->option().value;
        // The name prefix keeps other buttons out. It is 10 characters long, so
        // "styleTile_purpura_menta" yields "purpura_menta".
        for (QPushButton* s : page()->findChildren<QPushButton*>())
            if (s->objectName().startsWith(QStringLiteral("styleTile_")) && s->isChecked())
                styleId = s->objectName().mid(10);
        return {mode, styleId};
    }

    AppearanceSettingsScreen* screen = nullptr;
};

TEST_F(AppearanceSettingsTest, AFreshInstallationShowsLightAndTheClassicPurple) {
    EXPECT_EQ(shownChoice(), std::pair(QStringLiteral("light"), QStringLiteral("purpura_clasico")));
    ASSERT_EQ(page()->findChildren<ModeTile*>().size(), 3);
    EXPECT_EQ(tile(QStringLiteral("light"))->text(), QStringLiteral("Claro"));
    EXPECT_EQ(tile(QStringLiteral("dark"))->text(), QStringLiteral("Oscuro"));
    EXPECT_EQ(tile(QStringLiteral("system"))->text(), QStringLiteral("Sistema"));
    EXPECT_EQ(style(QStringLiteral("purpura_clasico"))->text(), QStringLiteral("Púrpura Clásico"));
}

TEST(ModeSelectorLayout, BelowFourHundredEightyTwoTilesShareARowAndTheThirdWraps) {
    struct Case {
        int width;
        double tileWidth;
        int thirdRow;  // 0 or 1
    };
    // With a gap of 12, two tiles at 479 get (479 - 12) / 2 = 233.5 each, and three at 480 get
    // (480 - 24) / 3 = 152. The tile therefore shrinks when the window grows past the bound.
    for (const Case c : {Case{479, 233.5, 1}, Case{480, 152, 0}, Case{300, 144, 1}, Case{900, 292, 0}}) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(ModeSelector::tileWidth(c.width), c.tileWidth);
        ModeSelector selector(QStringLiteral("light"), {});
        selector.resize(c.width, selector.heightForWidth(c.width));
        selector.show();
        const auto& tiles = selector.tiles();
        EXPECT_EQ(tiles[0]->y(), 0);
        EXPECT_EQ(tiles[1]->y(), 0);
        EXPECT_EQ(tiles[2]->y(), c.thirdRow * (ModeSelector::kTileHeight + ModeSelector::kGap));
        // A wrapped third tile starts again at the left edge. Otherwise it follows two tiles and
        // two gaps, which at 480 is 2 * 152 + 24 = 328.
        EXPECT_EQ(tiles[2]->x(), c.thirdRow ? 0 : tiles[0]->width() * 2 + 2 * ModeSelector::kGap);
        EXPECT_GE(tiles[0]->height(), 88);
        // Widgets have whole pixel widths, so a computed 233.5 can only be met to within half a
        // pixel.
        EXPECT_NEAR(tiles[0]->width(), c.tileWidth, 0.5);
        EXPECT_EQ(selector.heightForWidth(c.width), c.thirdRow ? 2 * 88 + 12 : 88);
    }
}

TEST_F(AppearanceSettingsTest, EachChoiceIsStoredAtOnceAlsoTheOneAlreadyChosen) {
    page();
    // The spy starts after the page is built, so it counts only what the click publishes. One
    // signal for a mode that was already set shows that the choice is not skipped as unchanged.
    QSignalSpy published(&settings(), &NotifierBase::changed);
    tile(QStringLiteral("light"))->click();
    settle();
    EXPECT_EQ(published.count(), 1);  // stored again
    EXPECT_EQ(settings().state().value()->themeMode, QStringLiteral("light"));

    tile(QStringLiteral("system"))->click();
    settle();
    style(QStringLiteral("purpura_menta"))->click();
    settle();
    // The mode is checked after the style was stored as well, so a style change that wrote back an
    // old mode would show here.
    EXPECT_EQ(settings().state().value()->themeMode, QStringLiteral("system"));
    EXPECT_EQ(settings().state().value()->themeStyleId, QStringLiteral("purpura_menta"));
    EXPECT_EQ(shownChoice(), std::pair(QStringLiteral("system"), QStringLiteral("purpura_menta")));
    EXPECT_EQ(toastText(), QString());  // no confirmation on this page
}

TEST_F(AppearanceSettingsTest, WhileTheSettingsAreFailedTheDefaultsShowAsChosen) {
    page();
    tile(QStringLiteral("dark"))->click();
    settle();
    style(QStringLiteral("purpura_grafito"))->click();
    settle();
    // Both choices are moved off the defaults first. Otherwise the defaults seen after the failure
    // could just as well be the stored values.
    ASSERT_EQ(shownChoice(), std::pair(QStringLiteral("dark"), QStringLiteral("purpura_grafito")));
    refuseWrites(QStringLiteral("general_settings_table"));
    tile(QStringLiteral("system"))->click();
    settle();
    ASSERT_TRUE(settings().state().isError());
    // Neither the stored dark mode nor the system mode just clicked is shown: in the error state
    // the page falls back to the defaults for both choices.
    EXPECT_EQ(shownChoice(), std::pair(QStringLiteral("light"), QStringLiteral("purpura_clasico")));
    EXPECT_EQ(page()->currentMode(), QStringLiteral("light"));
}

// Which tiles are marked, and the surface of every preview.
struct Shown {
    QStringList markedModes, markedStyles;
    std::vector<QColor> surfaces;
};

Shown shown(QWidget* page) {
    Shown result;
    for (ModeTile* t : page->findChildren<ModeTile*>())
        if (t->selected()) result.markedModes << t->option().value;
    for (StyleTile* t : page->findChildren<StyleTile*>()) {
        if (t->selected()) result.markedStyles << t->style().id;
        // The surfaces follow the order of the tiles in the page. They are compared element by
        // element with the list from surfaces(), so the tiles have to come in the order of
        // AppThemeStyle::all().
        result.surfaces.push_back(t->previewSurface());
    }
    return result;
}

std::vector<QColor> surfaces(AppBrightness brightness) {
    std::vector<QColor> all;
    for (const AppThemeStyle& style : AppThemeStyle::all()) all.push_back(style.colorScheme(brightness).surface);
    return all;
}

TEST_F(AppearanceSettingsTest, AStoredTextThatNamesNothingMarksNothingAndPreviewsLight) {
    // Stored through the notifier before the page exists, because no tile offers such a value.
    // Both calls must accept the unknown text for the case to arise.
    ASSERT_TRUE(settings().updateThemeMode(QStringLiteral("sepia")).ok());
    ASSERT_TRUE(settings().updateThemeStyleId(QStringLiteral("naranja")).ok());
    const Shown now = shown(page());
    EXPECT_EQ(now.markedModes, QStringList());
    EXPECT_EQ(now.markedStyles, QStringList());
    EXPECT_EQ(now.surfaces, surfaces(AppBrightness::light));
}

TEST_F(AppearanceSettingsTest, DarkPreviewsDarkAndSystemFollowsTheDesktop) {
    auto desktop = std::make_shared<FakeAppearance>();
    screen = show(new AppearanceSettingsScreen(settingsPagesDeps(context), desktop));
    // If light and dark had the same surfaces, the comparisons below would pass whatever the page
    // previews.
    ASSERT_NE(surfaces(AppBrightness::light), surfaces(AppBrightness::dark));
    tile(QStringLiteral("dark"))->click();
    settle();
    EXPECT_EQ(shown(page()).surfaces, surfaces(AppBrightness::dark));
    tile(QStringLiteral("system"))->click();
    settle();
    // The fake desktop starts light, so following it looks the same as the light mode here. Only
    // the change that comes next, made without a click, tells the two apart.
    EXPECT_EQ(shown(page()).surfaces, surfaces(AppBrightness::light));
    desktop->change(true);
    settle();
    EXPECT_EQ(shown(page()).surfaces, surfaces(AppBrightness::dark));
    EXPECT_EQ(shown(page()).markedModes, QStringList{QStringLiteral("system")});
}

TEST_F(AppearanceSettingsTest, TheCurrentStyleTappedAgainIsStoredAgain) {
    page();
    QSignalSpy published(&settings(), &NotifierBase::changed);
    style(QStringLiteral("purpura_clasico"))->click();
    settle();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(settings().state().value()->themeStyleId, QStringLiteral("purpura_clasico"));
    EXPECT_EQ(shown(page()).markedStyles, QStringList{QStringLiteral("purpura_clasico")});
}

TEST(StyleListLayout, FromFourHundredTwentyTwoTilesShareARow) {
    // The seven styles need 4 rows in pairs, the last one half empty, or 7 rows singly, with one
    // gap fewer than rows. At 420 a tile is (420 - 12) / 2 = 204 wide, while at 419 it takes the
    // full width.
    for (const auto& [width, perRow] : {std::pair{419, 1}, {420, 2}, {300, 1}, {800, 2}}) {
        SCOPED_TRACE(width);
        StyleList list(QStringLiteral("light"), QStringLiteral("purpura_clasico"), false, {});
        list.resize(width, list.heightForWidth(width));
        list.show();
        const auto& tiles = list.tiles();
        ASSERT_EQ(tiles.size(), 7u);
        EXPECT_EQ(tiles[1]->y(), perRow == 2 ? 0 : StyleList::kTileHeight + StyleList::kGap);
        EXPECT_NEAR(tiles[0]->width(), perRow == 2 ? (width - 12) / 2.0 : width, 0.5);
        const int rows = perRow == 2 ? 4 : 7;
        EXPECT_EQ(list.heightForWidth(width), rows * StyleList::kTileHeight + (rows - 1) * StyleList::kGap);
    }
}

}  // namespace
