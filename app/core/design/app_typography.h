#pragma once
// The application's type scale (Material Design 3 roles). Sizes are logical
// pixels; line height is a multiple of the size. No family is set: widgets
// keep the application font. Display small and headline small are not part
// of the scale.
//
//   const AppTextStyle& title = theme.textTheme.titleLarge;
//   label->setFont(title.font(label->font()));
//   In the style sheet: QLabel[appText="titleLarge"] { ... } for every role.

#include <QColor>
#include <QFont>

#include <array>

struct AppTextStyle {
    int size = 14;
    int weight = 400;  // CSS scale, as QFont::Weight
    double lineHeight = 1.0;
    QColor color;

    // `base` with this style's size and weight.
    QFont font(QFont base = QFont()) const;
};

struct AppTextTheme {
    AppTextStyle displayLarge, displayMedium;
    AppTextStyle headlineLarge, headlineMedium;
    AppTextStyle titleLarge, titleMedium, titleSmall;
    AppTextStyle bodyLarge, bodyMedium, bodySmall;
    AppTextStyle labelLarge, labelMedium, labelSmall;

    struct Role {
        const char* name;
        AppTextStyle AppTextTheme::*style;
    };
    static const std::array<Role, 13>& roles();
};

struct AppTypography {
    static AppTextTheme build(const QColor& primary, const QColor& secondary, const QColor& muted);
};
