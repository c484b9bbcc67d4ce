/*
 * Picks the file dialogs when the provider builds them: the plugin registry is asked first, and
 * the window's own dialog layer serves when it returns null.
 */
#include "presentation/providers/platform/file_dialogs_provider.h"

#include "presentation/overlays/file_dialog_layer.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

const Provider<platform::FileDialogs> fileDialogsProvider{
    "fileDialogsProvider", [](AppContext& context) -> std::shared_ptr<platform::FileDialogs> {
        if (auto dialogs = context.read(pluginRegistryProvider).get<platform::FileDialogs>()) return dialogs;
        return std::make_shared<DialogHostFileDialogs>();
    }};
