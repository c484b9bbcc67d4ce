/*
 * Builds the general settings notifier over its repository; the record is loaded during that
 * construction.
 */
#include "presentation/providers/settings/general_settings_providers.h"

const Provider<GeneralSettingsNotifier> generalSettingsProvider{
    "generalSettingsProvider", [](AppContext& context) {
        return std::make_shared<GeneralSettingsNotifier>(context.read(generalSettingsRepositoryProvider));
    }};
