/*
 * Supplies the numbers of the type scale and a table pairing each role's name with its member, so
 * that code can walk the scale without naming the roles itself.
 */
#include "core/design/app_typography.h"

// `base` is a copy, so the caller's font stays unchanged and its family and slant carry over. A
// QFont has no colour or line height, so those two are not applied here.
QFont AppTextStyle::font(QFont base) const {
    base.setPixelSize(size);
    base.setWeight(QFont::Weight(weight));
    return base;
}

// One token yields both the text and the member pointer, so the two cannot drift apart.
#define ROLE(name) \
    AppTextTheme::Role { #name, &AppTextTheme::name }

const std::array<AppTextTheme::Role, 13>& AppTextTheme::roles() {
    static const std::array<Role, 13> all = {
        ROLE(displayLarge), ROLE(displayMedium), ROLE(headlineLarge), ROLE(headlineMedium), ROLE(titleLarge),
        ROLE(titleMedium),  ROLE(titleSmall),    ROLE(bodyLarge),     ROLE(bodyMedium),     ROLE(bodySmall),
        ROLE(labelLarge),   ROLE(labelMedium),   ROLE(labelSmall),
    };
    return all;
}

#undef ROLE

AppTextTheme AppTypography::build(const QColor& primary, const QColor& secondary, const QColor& muted) {
    AppTextTheme t;
    // The order is size, weight, line height, colour: titleLarge at 22 and 1.25 has lines of 27.5
    // pixels.
    t.displayLarge = {36, 700, 1.15, primary};
    t.displayMedium = {32, 700, 1.15, primary};
    t.headlineLarge = {28, 700, 1.2, primary};
    t.headlineMedium = {24, 600, 1.2, primary};
    t.titleLarge = {22, 600, 1.25, primary};
    t.titleMedium = {18, 600, 1.3, primary};
    t.titleSmall = {17, 600, 1.3, primary};
    t.bodyLarge = {17, 400, 1.4, primary};
    t.bodyMedium = {15, 400, 1.4, primary};
    t.bodySmall = {14, 500, 1.35, secondary};
    t.labelLarge = {15, 600, 1.3, primary};
    t.labelMedium = {13, 500, 1.3, secondary};
    t.labelSmall = {12, 500, 1.3, muted};
    return t;
}
