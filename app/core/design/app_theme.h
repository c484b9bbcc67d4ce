#pragma once
// A complete theme for one colour style and brightness: the colour scheme,
// the semantic colours, the type scale and the look of the common controls.
// The application palette and style sheet are generated from it
// (theme_palette.h, theme_style_sheet.h); widgets that paint themselves read
// it from ThemeController::inForce().
//
//   const AppTheme& theme = ThemeController::inForce();
//   theme.colorScheme.primary, theme.textTheme.titleLarge, theme.card.radius,
//   theme.raisedButton.background, AppSemanticColorsX::semanticColors(theme).border

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme_style.h"
#include "core/design/app_typography.h"

#include <QSize>

#include <optional>

// The colour with its alpha replaced.
QColor withOpacity(const QColor& color, double opacity);

struct AppTheme {
    struct Card {
        QColor color, shadowColor, borderColor;
        int elevation = 0;
        int radius = 0;
        double borderWidth = 0;
    };
    struct Divider {
        QColor color;
        int space = 0;
        double thickness = 0;
    };
    struct AppBar {
        QColor background, foreground, iconColor;
        int elevation = 0;
        AppTextStyle titleStyle;
    };
    struct InputField {
        QColor fill, hintColor, borderColor, focusedBorderColor, errorColor;
        int paddingHorizontal = 0, paddingVertical = 0;
        int radius = 0;
        double borderWidth = 0, focusedBorderWidth = 0;
    };
    // No background, no border: a transparent colour and width 0.
    struct Button {
        QColor background, foreground, shadowColor, borderColor;
        QSize minimumSize;
        int elevation = 0;
        double borderWidth = 0;
        int radius = 0;
        AppTextStyle textStyle;
    };
    struct Dialog {
        QColor background;
        int radius = 0;
        AppTextStyle titleStyle, contentStyle;
    };
    struct Chip {
        QColor background, borderColor;
        double borderWidth = 0;
        int radius = 0;
        AppTextStyle labelStyle;
    };

    AppBrightness brightness = AppBrightness::light;
    ColorScheme colorScheme;
    QColor screenBackground;
    AppTextTheme textTheme;
    // The theme's only extension; a theme may carry none.
    std::optional<AppSemanticColors> semanticColors;

    Card card;
    Divider divider;
    QColor iconColor;
    AppBar appBar;
    InputField inputField;
    Button raisedButton, outlinedButton, textButton;
    Dialog dialog;
    Chip chip;

    bool isDark() const { return brightness == AppBrightness::dark; }
};

AppTheme buildAppTheme(const AppThemeStyle& style, AppBrightness brightness);

struct AppSemanticColorsX {
    // The theme's semantic colours, or the light set when it carries none.
    static AppSemanticColors semanticColors(const AppTheme& theme);
    // Those of the theme in force.
    static AppSemanticColors semanticColors();
};
