/*
 * Reads stored mode text by exact, case-sensitive comparison, so "Dark" gives light.
 */
#include "core/design/app_theme_mode.h"

AppThemeMode themeModeFromText(const QString& text) {
    if (text == QLatin1String("dark")) return AppThemeMode::dark;
    if (text == QLatin1String("system")) return AppThemeMode::system;
    return AppThemeMode::light;
}
