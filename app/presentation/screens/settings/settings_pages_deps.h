#pragma once
// What the general, appearance and mobile-app settings pages reach of the
// container, each made when a page first reads it.

#include "core/providers/provider_handle.h"

#include <functional>
#include <memory>

class GeneralSettingsNotifier;
class SafeSharedPreferences;
namespace platform {
class SystemAppearance;
}

struct SettingsPagesDeps {
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<SafeSharedPreferences> safeSharedPreferences;
    // The desktop's light or dark appearance the host brings, or none.
    std::function<std::shared_ptr<platform::SystemAppearance>()> systemAppearance;
};

SettingsPagesDeps settingsPagesDeps(AppContext& context);
