/*
 * Registers the window manager; the host window is read once, at registration.
 */
#include "host_window_manager.h"
#include "platform/plugin_registry.h"

PELMARO_PLUGIN_EXPORT void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    auto* registry = registrar->registry;
    registry->provide<platform::WindowManager>(std::make_shared<HostWindowManager>(registry->hostWindow()));
}
