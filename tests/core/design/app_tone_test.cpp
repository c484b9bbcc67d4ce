/*
 * Checks that a widget given an AppTone shows that role's colour from the theme in force. The
 * first test compares appToneColor with both themes directly; the others apply a theme through a
 * ThemeController, tag real widgets with setAppTone and read back the colour they would paint
 * with. The controller changes the style sheet of the whole application, so each of those tests
 * applies the theme it needs before it looks at a widget.
 */
#include "core/design/app_tone.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The style sheet's text colour ends up in the widget's palette when it is polished. Asking for
// the widget's own foreground role makes this work for different kinds: a label uses WindowText, a
// button ButtonText.
QColor shown(const QWidget& widget) { return widget.palette().color(widget.foregroundRole()); }

TEST(AppTone, EachRoleTakesItsColourFromTheLightAndTheDarkTheme) {
    struct Case {
        AppTone tone;
        QColor light, dark;
    };
    const AppSemanticColors& light = AppSemanticColors::light();
    const AppSemanticColors& dark = AppSemanticColors::dark();
    const AppTheme lightTheme = buildAppTheme(AppThemeStyle::byId("purpura_clasico"), AppBrightness::light);
    const AppTheme darkTheme = buildAppTheme(AppThemeStyle::byId("purpura_clasico"), AppBrightness::dark);
    const Case cases[] = {
        {AppTone::muted, light.muted, dark.muted},
        {AppTone::success, light.success, dark.success},
        {AppTone::warning, light.warning, dark.warning},
        {AppTone::border, light.border, dark.border},
        {AppTone::error, lightTheme.colorScheme.error, darkTheme.colorScheme.error},
        {AppTone::primary, lightTheme.colorScheme.primary, darkTheme.colorScheme.primary},
        {AppTone::secondary, lightTheme.colorScheme.secondary, darkTheme.colorScheme.secondary},
        {AppTone::onSurface, lightTheme.colorScheme.onSurface, darkTheme.colorScheme.onSurface},
    };
    // A role added to appTones() fails here until it gets a row above.
    ASSERT_EQ(std::size(cases), appTones().size());
    for (const Case& c : cases) {
        // The table is indexed by the enum's value, so its order has to match the order of
        // AppTone.
        const char* name = appTones()[size_t(c.tone)].name;
        EXPECT_EQ(appToneColor(lightTheme, c.tone), c.light) << name;
        EXPECT_EQ(appToneColor(darkTheme, c.tone), c.dark) << name;
    }
}

// The widgets are polished once; the theme's new style sheet recolours them.
TEST(AppTone, AWidgetShowsItsRoleAndFollowsTheTheme) {
    ThemeController controller;
    controller.apply("purpura_clasico", "light");
    QLabel caption(QStringLiteral("Sin movimientos"));
    QFrame divider;
    divider.setFrameShape(QFrame::HLine);
    QPushButton clear(QStringLiteral("Limpiar Todo"));
    QLabel titled(QStringLiteral("Turno"));
    // Set before polishing, because the style sheet's property selectors are evaluated then.
    titled.setProperty("appText", QStringLiteral("titleLarge"));
    const std::pair<QWidget*, AppTone> toned[] = {
        {&caption, AppTone::muted}, {&divider, AppTone::border}, {&clear, AppTone::error}, {&titled, AppTone::warning}};
    for (const auto& [widget, tone] : toned) {
        setAppTone(widget, tone);
        // Qt polishes a widget when it is first shown. These are not shown, so it has to be forced
        // or no style sheet colour would reach the palette.
        widget->ensurePolished();
    }
    // The controller starts in light, so each of the three steps is a real change, and coming back
    // to dark shows that the recolouring works more than once.
    for (const char* mode : {"dark", "light", "dark"}) {
        controller.apply("purpura_clasico", mode);
        for (const auto& [widget, tone] : toned) {
            EXPECT_EQ(shown(*widget), appToneColor(ThemeController::inForce(), tone))
                << mode << " " << appTones()[size_t(tone)].name;
        }
    }
    // The text role keeps its size under the tone.
    EXPECT_EQ(titled.font().pixelSize(), 22);
}

TEST(AppTone, ANewRoleOnAShownWidgetShowsAtOnce) {
    ThemeController controller;
    controller.apply("purpura_menta", "light");
    QLabel total(QStringLiteral("₡1 500,00"));
    setAppTone(&total, AppTone::muted);
    total.ensurePolished();
    // The label is already polished, and ensurePolished would do nothing a second time. The new
    // colour can only appear if setAppTone itself renews the style.
    setAppTone(&total, AppTone::warning);
    EXPECT_EQ(shown(total), AppSemanticColors::light().warning);
}

// A row that switches between no role and muted shows its parent's colour again.
TEST(AppTone, ClearingTheRoleGivesBackTheParentsColour) {
    ThemeController controller;
    controller.apply("purpura_clasico", "light");
    QWidget row;
    QLabel text(QStringLiteral("Sin receta base"), &row);
    row.ensurePolished();
    text.ensurePolished();
    // Taken before a role is set, as the reference for what clearing must restore.
    const QColor plain = shown(text);
    setAppTone(&text, AppTone::muted);
    // Stops the test if muted did not show; otherwise the check after clearing would pass without
    // a change to undo.
    ASSERT_EQ(shown(text), AppSemanticColors::light().muted);
    clearAppTone(&text);
    // An invalid value means the property is gone, not merely set to an empty text.
    EXPECT_FALSE(text.property("appTone").isValid());
    EXPECT_EQ(shown(text), plain);
    // Clearing a label that has no role must leave it as it is.
    clearAppTone(&text);
    EXPECT_EQ(shown(text), plain);
}

}  // namespace
