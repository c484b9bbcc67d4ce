/*
 * Builds the light and the dark theme from one style up front, so a change of the system's
 * brightness only picks the other finished theme.
 */
#include "core/design/app_theme_bundle.h"

AppThemeBundle AppThemeBundle::forSettings(const QString& themeStyleId, const QString& themeMode) {
    const AppThemeStyle& style = AppThemeStyle::byId(themeStyleId);
    return AppThemeBundle{style.id, buildAppTheme(style, AppBrightness::light),
                          buildAppTheme(style, AppBrightness::dark), themeModeFromText(themeMode)};
}

// The reference points into this bundle, so it must not outlive the bundle or its next assignment.
const AppTheme& AppThemeBundle::themeInUse(bool systemIsDark) const {
    switch (mode) {
        case AppThemeMode::dark:
            return darkTheme;
        case AppThemeMode::system:
            return systemIsDark ? darkTheme : lightTheme;
        case AppThemeMode::light:
            break;
    }
    return lightTheme;
}
