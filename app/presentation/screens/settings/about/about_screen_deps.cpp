/*
 * Binds each dependency of the about page to its provider in the given container, without reading
 * any of them here.
 */
#include "presentation/screens/settings/about/about_screen_deps.h"

#include "core/providers/time_providers.h"
#include "platform/url_launcher.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/providers/support/update_providers.h"

// The launcher is looked up anew on each call, through a reference to the container. The container
// must therefore outlive the returned struct and its copies.
AboutScreenDeps aboutScreenDeps(AppContext& context) {
    return {
        .clock = {context, clockProvider},
        .appVersionInfo = {context, appVersionInfoProvider},
        .appVersionService = {context, appVersionServiceProvider},
        .latestPublishedRelease = {context, latestPublishedReleaseProvider},
        .bundledReleaseNotes = {context, bundledReleaseNotesProvider},
        .supportChat = {context, supportChatProvider},
        .urlLauncher = [&context] { return context.read(pluginRegistryProvider).get<platform::UrlLauncher>(); },
    };
}
