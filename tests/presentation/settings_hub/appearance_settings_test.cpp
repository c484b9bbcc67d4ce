// The appearance page: the defaults, the mode tiles by width, storing each
// choice at once, and the defaults again while the settings are failed.

#include "presentation/screens/settings/appearance/appearance_settings_screen.h"
#include "presentation/screens/settings/appearance/mode_selector.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

class AppearanceSettingsTest : public SettingsSectionsTest {
protected:
    AppearanceSettingsScreen* page() {
        if (!screen) screen = show(new AppearanceSettingsScreen(context));
        return screen;
    }
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    ModeTile* tile(const QString& mode) { return page()->findChild<ModeTile*>(QStringLiteral("modeTile_") + mode); }
    QPushButton* style(const QString& id) { return page()->findChild<QPushButton*>(QStringLiteral("styleTile_") + id); }
    // The mode and style the page shows as chosen.
    std::pair<QString, QString> shownChoice() {
        QString mode, styleId;
        for (ModeTile* t : page()->findChildren<ModeTile*>())
            if (t->selected()) mode = t->option().value;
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
        EXPECT_EQ(tiles[2]->x(), c.thirdRow ? 0 : tiles[0]->width() * 2 + 2 * ModeSelector::kGap);
        EXPECT_GE(tiles[0]->height(), 88);
        EXPECT_NEAR(tiles[0]->width(), c.tileWidth, 0.5);
        EXPECT_EQ(selector.heightForWidth(c.width), c.thirdRow ? 2 * 88 + 12 : 88);
    }
}

TEST_F(AppearanceSettingsTest, EachChoiceIsStoredAtOnceAlsoTheOneAlreadyChosen) {
    page();
    QSignalSpy published(&settings(), &NotifierBase::changed);
    tile(QStringLiteral("light"))->click();
    settle();
    EXPECT_EQ(published.count(), 1);  // stored again
    EXPECT_EQ(settings().state().value()->themeMode, QStringLiteral("light"));

    tile(QStringLiteral("system"))->click();
    settle();
    style(QStringLiteral("purpura_menta"))->click();
    settle();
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
    ASSERT_EQ(shownChoice(), std::pair(QStringLiteral("dark"), QStringLiteral("purpura_grafito")));
    refuseWrites(QStringLiteral("general_settings_table"));
    tile(QStringLiteral("system"))->click();
    settle();
    ASSERT_TRUE(settings().state().isError());
    EXPECT_EQ(shownChoice(), std::pair(QStringLiteral("light"), QStringLiteral("purpura_clasico")));
    EXPECT_EQ(page()->currentMode(), QStringLiteral("light"));
}

}  // namespace
