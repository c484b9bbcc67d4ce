/*
 * Builds the theme notifier over the general settings notifier, which it reads from the same
 * context.
 */
#include "presentation/providers/theme/app_theme_providers.h"

#include "presentation/providers/settings/general_settings_providers.h"

const Provider<AppThemeNotifier> appThemeProvider{
    "appThemeProvider",
    [](AppContext& context) { return std::make_shared<AppThemeNotifier>(context.read(generalSettingsProvider)); }};
