/*
 * Provides a registry reference that is empty until usePluginRegistry overrides it.
 */
#include "presentation/providers/platform/plugin_registry_provider.h"

const Provider<PluginRegistryRef> pluginRegistryProvider{
    "pluginRegistryProvider", [](AppContext&) { return std::make_shared<PluginRegistryRef>(); }};

void usePluginRegistry(AppContext& context, platform::PluginRegistry* registry) {
    // Only the pointer is captured, so the registry must outlive its users.
    context.override(pluginRegistryProvider, [registry](AppContext&) {
        return std::make_shared<PluginRegistryRef>(PluginRegistryRef{registry});
    });
}
