/*
 * Binds the setup wizard to the container: each handle pairs the context with the provider its
 * pages read from.
 */
#include "presentation/screens/setup/setup_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"

// The entries must stay in the order SetupScreenDeps declares them, as designated initializers
// require; a field left out here would not be bound to its provider.
SetupScreenDeps setupScreenDeps(AppContext& context) {
    return {
        .billingPreview = {context, billingPreviewProvider},
        .closingSettings = {context, closingSettingsProvider},
        .generalSettings = {context, generalSettingsProvider},
        .billingSettings = {context, billingSettingsProvider},
        .users = {context, userProvider},
        .systemPrinters = {context, systemPrintersProvider},
        .plugins = {context, pluginRegistryProvider},
        .timers = {context, timersProvider},
    };
}
