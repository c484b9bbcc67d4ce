/*
 * Reads each colour from the theme in force at the moment of the call, partly from its colour
 * scheme and partly from its semantic colours. Nothing is cached here, so a caller that stores a
 * colour must ask again after a theme change. The widget argument is ignored.
 */
#include "presentation/utils/shell_colors.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

namespace look {
namespace {
const AppTheme& theme() { return ThemeController::inForce(); }
}  // namespace
QColor primary(const QWidget*) { return theme().colorScheme.primary; }
QColor onPrimary(const QWidget*) { return theme().colorScheme.onPrimary; }
QColor surface(const QWidget*) { return theme().colorScheme.surface; }
QColor onSurface(const QWidget*) { return theme().colorScheme.onSurface; }
QColor border(const QWidget*) { return AppSemanticColorsX::semanticColors(theme()).border; }
QColor muted(const QWidget*) { return AppSemanticColorsX::semanticColors(theme()).muted; }
QColor success(const QWidget*) { return AppSemanticColorsX::semanticColors(theme()).success; }
QColor warning(const QWidget*) { return AppSemanticColorsX::semanticColors(theme()).warning; }
QColor error(const QWidget*) { return theme().colorScheme.error; }
QColor onError(const QWidget*) { return theme().colorScheme.onError; }
bool isDark(const QWidget*) { return theme().isDark(); }
QColor withOpacity(QColor color, double opacity) {
    // Replaces the alpha and does not multiply it: a colour at 0.5 given 0.5 stays at 0.5. The
    // caller's colour is untouched, as this is a copy.
    color.setAlphaF(opacity);
    return color;
}
}  // namespace look
