#pragma once
// The host's plugin registry, for providers that build on a platform
// service. The start-up sets it from what the host handed over; tests and
// tools have none unless they set one, and every service then reads as absent.

#include "core/providers/app_context.h"
#include "platform/plugin_registry.h"

struct PluginRegistryRef {
    platform::PluginRegistry* registry = nullptr;

    // The implementation of `Interface`, or null.
    template <class Interface>
    std::shared_ptr<Interface> get() const {
        return registry ? registry->get<Interface>() : nullptr;
    }
};

extern const Provider<PluginRegistryRef> pluginRegistryProvider;

// Points the provider at `registry`; only before its first read.
void usePluginRegistry(AppContext& context, platform::PluginRegistry* registry);
