/*
 * Maps a theme's colours onto Qt's palette roles. The colours are first written for all groups,
 * and some are then overwritten for disabled widgets, so the second step must come after the
 * first.
 */
#include "core/design/theme_palette.h"

#include "core/design/app_theme.h"

QPalette themePalette(const AppTheme& theme) {
    const ColorScheme& s = theme.colorScheme;
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors(theme);
    QPalette p;
    // Covers the active, inactive and disabled groups at once, so a selection keeps its colour
    // when its window loses focus.
    auto set = [&p](QPalette::ColorRole role, const QColor& color) { p.setColor(QPalette::All, role, color); };
    set(QPalette::Window, theme.screenBackground);
    set(QPalette::WindowText, s.onSurface);
    set(QPalette::Base, semantic.cardSurface);
    set(QPalette::AlternateBase, s.surfaceContainerLow);
    set(QPalette::Text, s.onSurface);
    set(QPalette::PlaceholderText, theme.inputField.hintColor);
    set(QPalette::Button, semantic.cardSurface);
    set(QPalette::ButtonText, s.onSurface);
    set(QPalette::BrightText, s.onError);
    set(QPalette::Highlight, s.primary);
    set(QPalette::HighlightedText, s.onPrimary);
    set(QPalette::Link, s.primary);
    set(QPalette::LinkVisited, s.tertiary);
    set(QPalette::ToolTipBase, s.inverseSurface);
    set(QPalette::ToolTipText, s.onInverseSurface);
    set(QPalette::Light, s.surfaceBright);
    set(QPalette::Midlight, s.surfaceContainerHigh);
    set(QPalette::Mid, s.outlineVariant);
    set(QPalette::Dark, s.outline);
    set(QPalette::Shadow, s.shadow);
    // Material's disabled look: content at 38 % opacity.
    const QColor disabled = withOpacity(s.onSurface, 0.38);
    // Only these foregrounds fade; backgrounds such as Base and Button keep their enabled colour
    // on a disabled widget.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, disabled);
    // The selection gives up the primary colour as well, since its text is now a faded onSurface
    // rather than onPrimary.
    p.setColor(QPalette::Disabled, QPalette::Highlight, withOpacity(s.onSurface, 0.12));
    return p;
}
