/*
 * Assembles a complete theme from a style and a brightness. The style supplies the colour scheme,
 * the semantic set for that brightness supplies surfaces, borders and muted text, and the
 * component styles are derived from these two and the shared radii. The semanticColors helpers
 * then read the set back, from a given theme or the one in force.
 */
#include "core/design/app_theme.h"

#include "core/design/app_radius.h"
#include "core/design/theme_controller.h"

QColor withOpacity(const QColor& color, double opacity) {
    QColor out = color;
    // Replaces the colour's alpha rather than scaling it, so an already translucent colour ends at
    // exactly this opacity.
    out.setAlphaF(opacity);
    return out;
}

namespace {

// Black at one opacity in dark themes and another in light ones.
QColor black(bool dark, double darkOpacity, double lightOpacity) {
    return withOpacity(Qt::black, dark ? darkOpacity : lightOpacity);
}

}  // namespace

AppTheme buildAppTheme(const AppThemeStyle& style, AppBrightness brightness) {
    const bool dark = brightness == AppBrightness::dark;
    const AppSemanticColors& semantic = dark ? AppSemanticColors::dark() : AppSemanticColors::light();

    AppTheme t;
    t.brightness = brightness;
    t.colorScheme = style.colorScheme(brightness);
    // A reference into t, so the scheme must be assigned before it is read below; the text theme
    // likewise has to be built before the component styles that take fonts from it.
    const ColorScheme& s = t.colorScheme;
    t.screenBackground = s.surface;
    t.textTheme = AppTypography::build(s.onSurface, withOpacity(s.onSurface, 0.68), semantic.muted);
    t.semanticColors = semantic;
    const AppTextTheme& text = t.textTheme;

    t.card = {semantic.cardSurface, black(dark, 0.40, 0.08), semantic.border, 2, AppRadius::brCard(), 1.5};
    t.divider = {semantic.border, 1, 1.5};
    t.iconColor = withOpacity(s.onSurface, 0.75);
    t.appBar = {s.surface, s.onSurface, withOpacity(s.onSurface, 0.8), 0, text.titleMedium};
    t.inputField = {semantic.cardSurface,
                    withOpacity(s.onSurface, 0.4),
                    semantic.border,
                    s.primary,
                    s.error,
                    16,
                    14,
                    AppRadius::brControl(),
                    1,
                    1.5};

    t.raisedButton = {s.primary, s.onPrimary, black(dark, 0.5, 0.18),  black(dark, 0.25, 0.08), QSize(64, 52),
                      2,         1,           AppRadius::brButtonSm(), text.labelLarge};
    // Copied because the semantic set is shared and constant. The border's own alpha of 36 is
    // raised to 180 of 255, about 71%, so a button's outline stands out more than a card's.
    QColor outline = semantic.border;
    outline.setAlpha(180);
    t.outlinedButton = {semantic.cardSurface,    s.onSurface,    black(dark, 0.4, 0.12), outline, QSize(64, 52), 1, 1,
                        AppRadius::brButtonSm(), text.labelLarge};
    t.textButton = {Qt::transparent,         s.primary,      Qt::transparent, Qt::transparent, QSize(48, 48), 0, 0,
                    AppRadius::brButtonSm(), text.labelLarge};

    t.dialog = {semantic.cardSurface, AppRadius::brSheet(), text.titleLarge, text.bodyMedium};
    t.chip = {semantic.cardSurface, semantic.border, 1, AppRadius::brSm(), text.labelMedium};
    return t;
}

AppSemanticColors AppSemanticColorsX::semanticColors(const AppTheme& theme) {
    // A theme that carries no set gets the light one, whatever its brightness; buildAppTheme fills
    // it in for both.
    return theme.semanticColors.value_or(AppSemanticColors::light());
}

AppSemanticColors AppSemanticColorsX::semanticColors() { return semanticColors(ThemeController::inForce()); }
