/*
 * Keeps the host's table of native plugins, a name paired with a C entry function, and runs it
 * against a registry. For each row, in table order, it builds a registrar that points at the
 * registry, notes the name there and then calls the entry, which can add its services through that
 * pointer. The entries are only declared here and the linker finds them, so a listed plugin that
 * is not linked in breaks the build.
 */
#include "native_plugins.h"

extern "C" {
void CloudFirestorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);
void FirebaseAuthPluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);
void FirebaseCorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);
void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);
void ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);
void SqliteLibsPluginRegisterWithRegistrar(platform::PluginRegistrar*);
void UrlLauncherWindowsRegisterWithRegistrar(platform::PluginRegistrar*);
void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar*);
void WindowSizePluginRegisterWithRegistrar(platform::PluginRegistrar*);
void ProcessesPluginRegisterWithRegistrar(platform::PluginRegistrar*);
}

const std::array<NativePlugin, 10>& nativePlugins() {
    // The size is part of the return type, so a new row means changing the 10 here and in the
    // header. A row too few would still compile and leave an empty entry at the end for the loop
    // below to call.
    static const std::array<NativePlugin, 10> plugins{{
        {"CloudFirestorePluginCApi", CloudFirestorePluginCApiRegisterWithRegistrar},
        {"FirebaseAuthPluginCApi", FirebaseAuthPluginCApiRegisterWithRegistrar},
        {"FirebaseCorePluginCApi", FirebaseCorePluginCApiRegisterWithRegistrar},
        {"PrintingPlugin", PrintingPluginRegisterWithRegistrar},
        {"ScreenRetrieverWindowsPluginCApi", ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar},
        {"SqliteLibsPlugin", SqliteLibsPluginRegisterWithRegistrar},
        {"UrlLauncherWindows", UrlLauncherWindowsRegisterWithRegistrar},
        {"WindowManagerPlugin", WindowManagerPluginRegisterWithRegistrar},
        {"WindowSizePlugin", WindowSizePluginRegisterWithRegistrar},
        {"ProcessesPlugin", ProcessesPluginRegisterWithRegistrar},
    }};
    return plugins;
}

void registerNativePlugins(platform::PluginRegistry& registry) {
    for (const NativePlugin& plugin : nativePlugins()) {
        // Lives for one pass of the loop only: an entry may keep the registry pointer it finds
        // inside, but not the registrar's own address.
        platform::PluginRegistrar registrar{plugin.registrarName, &registry};
        registry.noteRegistration(plugin.registrarName);
        plugin.entry(&registrar);
    }
}
