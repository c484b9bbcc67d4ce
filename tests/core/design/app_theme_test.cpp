/*
 * Pins the colours, sizes and shadows that a style and a brightness turn into. The theme tests
 * build an AppTheme from a style id and compare its parts with fixed values, or with the colour
 * scheme and semantic set they must come from. The bundle tests go one step further out: two
 * setting texts become a light theme, a dark theme and a mode, and themeInUse picks between the
 * two. The tests work on objects they build themselves and apply nothing to the application.
 */
#include "core/design/app_shadows.h"
#include "core/design/app_theme_bundle.h"

#include <gtest/gtest.h>

namespace {

const AppThemeStyle& clasico() { return AppThemeStyle::byId("purpura_clasico"); }

TEST(AppTheme, DarkThemeUsesDarkSurfaceForTheScreenAndKeepsCardsApart) {
    const AppTheme dark = buildAppTheme(clasico(), AppBrightness::dark);
    EXPECT_TRUE(dark.isDark());
    // A QColor made from a plain 0xRRGGBB number is opaque, so these checks demand full alpha as
    // well as the right channels.
    EXPECT_EQ(dark.screenBackground, QColor(0x151515));
    EXPECT_EQ(dark.card.color, QColor(0x1C1C1E));
    EXPECT_EQ(dark.card.shadowColor, QColor::fromRgbF(0, 0, 0, 0.40));
    EXPECT_EQ(dark.semanticColors, AppSemanticColors::dark());

    const AppTheme light = buildAppTheme(clasico(), AppBrightness::light);
    EXPECT_EQ(light.screenBackground, QColor(0xFFFFFF));
    // QColor keeps 16 bits per channel and compares them exactly, so the alpha has to come from
    // the fraction: 0.08 is stored as 5243, while an 8-bit alpha of 20 is stored as 5140 and would
    // not be equal.
    EXPECT_EQ(light.card.shadowColor, QColor::fromRgbF(0, 0, 0, 0.08));
    EXPECT_EQ(light.semanticColors, AppSemanticColors::light());
}

TEST(AppTheme, ControlsTakeTheirColoursFromSchemeAndSemanticSet) {
    const AppTheme t = buildAppTheme(AppThemeStyle::byId("purpura_grafito"), AppBrightness::light);
    // The style's primary is checked by number, so the later comparisons with t.colorScheme cannot
    // pass on another style's colours.
    EXPECT_EQ(t.raisedButton.background, QColor(0x4A5568));
    EXPECT_EQ(t.raisedButton.foreground, t.colorScheme.onPrimary);
    EXPECT_EQ(t.raisedButton.minimumSize, QSize(64, 52));
    EXPECT_EQ(t.outlinedButton.background, AppSemanticColors::light().cardSurface);
    EXPECT_EQ(t.outlinedButton.borderColor, QColor::fromRgb(0, 0, 0, 180));  // border's alpha replaced
    EXPECT_EQ(t.textButton.foreground, t.colorScheme.primary);
    EXPECT_EQ(t.inputField.focusedBorderColor, t.colorScheme.primary);
    EXPECT_EQ(t.inputField.errorColor, t.colorScheme.error);
    EXPECT_EQ(t.dialog.radius, 24);
    EXPECT_EQ(t.chip.radius, 8);
}

TEST(AppTheme, TypeScaleFollowsOnSurfaceColours) {
    const AppTheme t = buildAppTheme(clasico(), AppBrightness::dark);
    const QColor onSurface = t.colorScheme.onSurface;
    QColor secondary = onSurface;
    // Secondary text is onSurface with just the alpha changed to 0.68, so it follows the
    // brightness without a colour of its own.
    secondary.setAlphaF(0.68);
    const struct {
        // A pointer to member lets one loop check different text roles; covering another role
        // takes one more row.
        AppTextStyle AppTextTheme::*role;
        int size, weight;
        double lineHeight;
        QColor color;
    } cases[] = {
        {&AppTextTheme::displayLarge, 36, 700, 1.15, onSurface},
        {&AppTextTheme::headlineMedium, 24, 600, 1.2, onSurface},
        {&AppTextTheme::bodySmall, 14, 500, 1.35, secondary},
        {&AppTextTheme::labelMedium, 13, 500, 1.3, secondary},
        {&AppTextTheme::labelSmall, 12, 500, 1.3, AppSemanticColors::dark().muted},
    };
    for (const auto& c : cases) {
        const AppTextStyle& style = t.textTheme.*c.role;
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.weight, c.weight);
        EXPECT_DOUBLE_EQ(style.lineHeight, c.lineHeight);
        EXPECT_EQ(style.color, c.color);
    }
}

TEST(AppSemanticColors, LerpReachesBothEndsAndIgnoresAMissingOther) {
    const AppSemanticColors& light = AppSemanticColors::light();
    const AppSemanticColors& dark = AppSemanticColors::dark();
    EXPECT_EQ(light.lerp(&dark, 0.0), light);
    EXPECT_EQ(light.lerp(&dark, 1.0), dark);
    // A null other returns the receiver unchanged even at 0.7, so the factor has no effect without
    // a second set.
    EXPECT_EQ(light.lerp(nullptr, 0.7), light);
    const AppSemanticColors half = light.lerp(&dark, 0.5);
    // The light border is black, so a midpoint of 128 means a dark channel of 255, with 127.5
    // rounded up. The alpha is blended too and ends at 0x24.
    EXPECT_EQ(half.border, QColor::fromRgb(128, 128, 128, 0x24));
}

TEST(AppSemanticColors, ThemeWithoutTheExtensionGivesTheLightSet) {
    AppTheme dark = buildAppTheme(clasico(), AppBrightness::dark);
    EXPECT_EQ(AppSemanticColorsX::semanticColors(dark), AppSemanticColors::dark());
    // The semantic set is optional in a theme. Once it is emptied, the lookup answers with the
    // light set even though this theme is dark: the fallback does not look at the brightness.
    dark.semanticColors.reset();
    EXPECT_EQ(AppSemanticColorsX::semanticColors(dark), AppSemanticColors::light());
}

TEST(AppShadows, CardAndElevatedDependOnBrightness) {
    // The argument is true for dark. These alphas are separate from the card shadow inside
    // AppTheme, which has 0.40 in dark and 0.08 in light, so changing one does not move the other.
    EXPECT_EQ(AppShadows::card(true).color, QColor::fromRgbF(0, 0, 0, 0.24));
    EXPECT_EQ(AppShadows::card(false).color, QColor::fromRgbF(0, 0, 0, 0.05));
    EXPECT_EQ(AppShadows::card(false).blurRadius, 14);
    EXPECT_EQ(AppShadows::elevated(true).color, QColor::fromRgbF(0, 0, 0, 0.30));
    EXPECT_EQ(AppShadows::elevated(false).color, QColor::fromRgbF(0, 0, 0, 0.06));
    EXPECT_EQ(AppShadows::elevated(false).blurRadius, 16);
    EXPECT_EQ(AppShadows::elevated(false).offset, QPointF(0, 4));
}

TEST(AppThemeBundle, ModeIsDarkOrSystemOnlyForTheExactTexts) {
    // The match is case-sensitive and light is the answer for whatever is not recognised, the
    // empty text included.
    const struct {
        const char* text;
        AppThemeMode mode;
    } cases[] = {
        {"dark", AppThemeMode::dark},    {"system", AppThemeMode::system}, {"light", AppThemeMode::light},
        {"", AppThemeMode::light},       {"Dark", AppThemeMode::light},    {"SYSTEM", AppThemeMode::light},
        {"oscuro", AppThemeMode::light},
    };
    for (const auto& c : cases) EXPECT_EQ(themeModeFromText(QString::fromLatin1(c.text)), c.mode) << c.text;
}

TEST(AppThemeBundle, BuildsBothThemesOfTheStyleWhateverTheMode) {
    // The mode text does not limit what is built: with "light" the dark theme is still complete,
    // and a later switch can use it.
    const AppThemeBundle bundle = AppThemeBundle::forSettings("purpura_menta", "light");
    EXPECT_EQ(bundle.lightTheme.screenBackground, QColor(0xFAFBF9));
    EXPECT_EQ(bundle.darkTheme.screenBackground, QColor(0x131A17));
    EXPECT_FALSE(bundle.lightTheme.isDark());
    EXPECT_TRUE(bundle.darkTheme.isDark());

    // No settings yet: the default style in light mode.
    const AppThemeBundle defaults = AppThemeBundle::forSettings(QString(), QString());
    EXPECT_EQ(defaults.mode, AppThemeMode::light);
    EXPECT_EQ(defaults.lightTheme.colorScheme.primary, QColor(0x7B61FF));
    // Comparing addresses proves that themeInUse returns the bundle's own theme and not an equal
    // copy, so the result is good only while the bundle lives. The true passed here says the
    // system is dark, which light mode ignores.
    EXPECT_EQ(&defaults.themeInUse(true), &defaults.lightTheme);

    const AppThemeBundle system = AppThemeBundle::forSettings("purpura_cielo", "system");
    // In system mode the argument alone decides which of the two themes is returned.
    EXPECT_EQ(&system.themeInUse(true), &system.darkTheme);
    EXPECT_EQ(&system.themeInUse(false), &system.lightTheme);
}

}  // namespace
