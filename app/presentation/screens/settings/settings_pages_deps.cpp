#include "presentation/screens/settings/settings_pages_deps.h"

#include "platform/system_appearance.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"

SettingsPagesDeps settingsPagesDeps(AppContext& context) {
    return {
        .generalSettings = {context, generalSettingsProvider},
        .safeSharedPreferences = {context, safeSharedPreferencesProvider},
        .systemAppearance =
            [&context] { return context.read(pluginRegistryProvider).get<platform::SystemAppearance>(); },
    };
}
