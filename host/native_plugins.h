#pragma once
#include "platform/plugin_registry.h"

#include <array>

struct NativePlugin {
    const char* registrarName;
    PluginRegistrationEntry entry;
};

// The plugins in the order they must be registered.
const std::array<NativePlugin, 10>& nativePlugins();

// Registers every plugin with the registry, each under its registrar name.
void registerNativePlugins(platform::PluginRegistry& registry);
