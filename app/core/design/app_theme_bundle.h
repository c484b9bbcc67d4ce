#pragma once
// Both themes of the chosen colour style and the mode that picks between
// them, built from the general settings' `themeStyleId` and `themeMode`.

#include "core/design/app_theme.h"

struct AppThemeBundle {
    QString styleId;  // the style both themes are built from
    AppTheme lightTheme;
    AppTheme darkTheme;
    AppThemeMode mode = AppThemeMode::light;

    // Both themes are always built, whatever the mode. Texts that name no
    // style or mode (empty ones too) give "purpura_clasico" and light.
    static AppThemeBundle forSettings(const QString& themeStyleId, const QString& themeMode);

    // The theme the mode selects; `systemIsDark` decides in system mode.
    const AppTheme& themeInUse(bool systemIsDark) const;
};
