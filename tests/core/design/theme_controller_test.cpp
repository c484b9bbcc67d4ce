/*
 * Checks how ThemeController puts a theme into force for the whole application and when it skips
 * the work. apply() resolves a style and a mode to a theme, then sets the application palette and
 * style sheet; followSystem() repeats that when the desktop's brightness has changed. Both return
 * true only if a theme was applied, which the generation counter and the applied signal confirm.
 * inForce() is static and the palette and sheet belong to the application, so what one test
 * applies outlives its controller, and each test applies its own theme before reading them.
 */
#include "core/design/theme_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>

namespace {

TEST(ThemeController, AppliesPaletteAndStyleSheetToTheApplication) {
    ThemeController controller;
    ASSERT_TRUE(controller.apply("purpura_grafito", "dark"));
    const AppTheme& theme = controller.bundle()->darkTheme;
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, QColor(0x4A5568));
    EXPECT_TRUE(ThemeController::inForce().isDark());

    const QPalette palette = QApplication::palette();
    const ColorScheme& s = theme.colorScheme;
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0x121214));
    EXPECT_EQ(palette.color(QPalette::WindowText), s.onSurface);
    EXPECT_EQ(palette.color(QPalette::Base), QColor(0x1C1C1E));
    EXPECT_EQ(palette.color(QPalette::Text), s.onSurface);
    EXPECT_EQ(palette.color(QPalette::Highlight), s.primary);
    EXPECT_EQ(palette.color(QPalette::HighlightedText), s.onPrimary);
    // Placeholder and disabled text are onSurface made more transparent, 0.4 and 0.38, and not
    // colours of their own.
    EXPECT_EQ(palette.color(QPalette::PlaceholderText), withOpacity(s.onSurface, 0.4));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), withOpacity(s.onSurface, 0.38));
    // The sheet has to write colours with their alpha first and in lower case: this primary
    // appears as #ff4a5568.
    EXPECT_TRUE(qApp->styleSheet().contains(s.primary.name(QColor::HexArgb)));
}

TEST(ThemeController, StyleSheetShapesTheControls) {
    ThemeController controller;
    controller.apply("purpura_clasico", "light");
    const AppTheme& theme = ThemeController::inForce();

    QLabel title(QStringLiteral("Título"));
    title.setProperty("appText", QStringLiteral("titleLarge"));
    // Fonts and sizes from the style sheet reach a widget that is not shown only after this call.
    title.ensurePolished();
    EXPECT_EQ(title.font().pixelSize(), 22);
    EXPECT_EQ(title.font().weight(), QFont::DemiBold);

    QPushButton raised(QStringLiteral("Guardar"));
    raised.ensurePolished();
    // The same 52 as the minimum height of the raised button in AppTheme, so the sheet must turn
    // that value into the control's full height, padding included.
    EXPECT_EQ(raised.sizeHint().height(), 52);
    EXPECT_EQ(raised.font().weight(), QFont::DemiBold);

    QLineEdit field;
    field.ensurePolished();
    // The padding reaches the field: at least the text line plus both vertical paddings.
    EXPECT_GE(field.sizeHint().height(), field.fontMetrics().height() + 2 * theme.inputField.paddingVertical);
}

// Laid over the current entry, a short list opens clipped with scroll arrows;
// every drop-down opens as a list under its field, its own style sheet or not.
TEST(ThemeController, EveryDropDownOpensAsAListUnderItsField) {
    ThemeController controller;
    controller.apply("purpura_clasico", "light");
    QComboBox plain;
    QComboBox styled;
    styled.setStyleSheet(QStringLiteral("QComboBox { background: #ffffff; border-radius: 12px; }"));
    // A widget with its own style sheet gets a style object of its own, so the hint is asked of
    // both kinds through combo->style().
    for (QComboBox* combo : {&plain, &styled}) {
        combo->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("SINPE")});
        combo->ensurePolished();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        EXPECT_EQ(combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo), 0)
            << combo->styleSheet().toStdString();
    }
}

TEST(ThemeController, ReappliesOnlyWhenStyleOrModeChange) {
    ThemeController controller;
    // Connected before the first apply, so that one is counted too.
    QSignalSpy applied(&controller, &ThemeController::applied);
    EXPECT_TRUE(controller.apply("purpura_menta", "light"));
    const QString sheet = qApp->styleSheet();

    EXPECT_FALSE(controller.apply("purpura_menta", "light"));
    EXPECT_FALSE(controller.apply("purpura_menta", "Light"));  // still light
    // The two refused calls leave no trace: one sheet generated, one signal sent, the same text in
    // the application.
    EXPECT_EQ(controller.styleSheetGenerations(), 1);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(qApp->styleSheet(), sheet);

    EXPECT_TRUE(controller.apply("purpura_menta", "dark"));
    EXPECT_TRUE(controller.apply("purpura_rosa", "dark"));
    EXPECT_TRUE(controller.apply("purpura_desconocido", "dark"));  // falls back to the first style
    // The unknown id before this was resolved to the first style, which is purpura_clasico. Naming
    // it outright asks for the theme already in force, so the comparison is made on the resolved
    // style and not on the text passed in.
    EXPECT_FALSE(controller.apply("purpura_clasico", "dark"));
    // One for the first light theme, then dark, rosa and the fallback.
    EXPECT_EQ(controller.styleSheetGenerations(), 4);
    EXPECT_EQ(applied.count(), 4);
}

TEST(ThemeController, SystemModeAsksTheSystem) {
    bool systemDark = true;
    // The callable answers whether the desktop is dark. It captures the variable by reference, so
    // the test changes the desktop by assigning to it.
    ThemeController controller([&] { return systemDark; });
    controller.apply("purpura_cielo", "system");
    EXPECT_TRUE(ThemeController::inForce().isDark());

    systemDark = false;
    controller.apply("purpura_cielo", "light");
    // Entering system mode again asks anew; the earlier dark answer is not kept.
    controller.apply("purpura_cielo", "system");
    EXPECT_FALSE(ThemeController::inForce().isDark());

    ThemeController unknowing;  // nobody to ask: light
    // A second controller takes over the same application-wide theme, so inForce() now reports
    // what this one applied.
    unknowing.apply("purpura_cielo", "system");
    EXPECT_FALSE(ThemeController::inForce().isDark());
}

TEST(ThemeController, FollowsTheSystemOnlyInSystemModeAndOnlyOnARealChange) {
    bool systemDark = false;
    ThemeController controller([&] { return systemDark; });
    EXPECT_FALSE(controller.followSystem());  // nothing applied yet
    controller.apply("purpura_oliva", "system");
    EXPECT_FALSE(controller.followSystem());  // the desktop did not change

    systemDark = true;
    EXPECT_TRUE(controller.followSystem());
    EXPECT_TRUE(ThemeController::inForce().isDark());
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, QColor(0x7C8C3E));

    // Switching to the mode that gives the same theme regenerates nothing.
    EXPECT_FALSE(controller.apply("purpura_oliva", "dark"));
    systemDark = false;
    // Although that apply returned false, it did move the mode to dark. Had the mode stayed on
    // system, the desktop turning light would switch the theme here.
    EXPECT_FALSE(controller.followSystem());
    EXPECT_TRUE(ThemeController::inForce().isDark());
    EXPECT_EQ(controller.styleSheetGenerations(), 2);

    // A bundle applies the same way as its texts.
    EXPECT_TRUE(controller.apply(AppThemeBundle::forSettings("purpura_oliva", "system")));
    // Back in system mode, the bundle takes the desktop's present answer, which is light.
    EXPECT_FALSE(ThemeController::inForce().isDark());
    EXPECT_EQ(controller.bundle()->styleId, "purpura_oliva");
}

}  // namespace
