/*
 * Binds each service the support widgets use to its provider in the given container, so that a
 * widget holds one struct of handles instead of the container itself.
 */
#include "presentation/screens/support/support_screen_deps.h"

#include "core/providers/time_providers.h"
#include "platform/url_launcher.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/platform/clipboard_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/support/remote_support_providers.h"

SupportScreenDeps supportScreenDeps(AppContext& context) {
    // The fields must stay in the order SupportScreenDeps declares them, as designated
    // initialisers require. The launcher's lambda keeps a reference to context, so the container
    // must outlive every copy of it.
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .auth = {context, authProvider},
        .clipboard = {context, clipboardProvider},
        .supportChat = {context, supportChatProvider},
        .supportChatDoc = {context, supportChatDocProvider},
        .supportChatMessages = {context, supportChatMessagesProvider},
        .remoteSupportSteps = {context, remoteSupportStepsProvider},
        .supportCodeThrottle = {context, supportCodeThrottleProvider},
        .urlLauncher = [&context] { return context.read(pluginRegistryProvider).get<platform::UrlLauncher>(); },
    };
}
