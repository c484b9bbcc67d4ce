/*
 * Assembles the remote support service from the platform plugins, the version service and the time
 * providers. The screens reach that same object through a narrower interface, so whatever one
 * provider's user changes in it the other sees. The throttle for support codes stands apart and
 * depends on neither.
 */
#include "presentation/providers/support/remote_support_providers.h"

#include "core/providers/time_providers.h"
#include "platform/processes.h"
#include "platform/remote_desktop_platform.h"
#include "platform/url_launcher.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/support/update_providers.h"

const Provider<RemoteSupportService> remoteSupportServiceProvider{
    "remoteSupportServiceProvider", [](AppContext& c) {
        const PluginRegistryRef& plugins = c.read(pluginRegistryProvider);
        RemoteSupportService::Setup setup;
        setup.versions = &c.read(appVersionServiceProvider);
        setup.processes = plugins.get<platform::Processes>();
        setup.platform = plugins.get<platform::RemoteDesktopPlatform>();
        // Without a launcher openUrl stays unset. Otherwise the lambda keeps its own copy of the
        // launcher handle, since the local one ends here.
        if (auto launcher = plugins.get<platform::UrlLauncher>())
            setup.openUrl = [launcher](const QUrl& url) { return launcher->launch(url); };
        setup.clock = &c.read(clockProvider);
        setup.timers = &c.read(timersProvider);
        return std::make_shared<RemoteSupportService>(std::move(setup));
    }};

// Only lends the service; it stays owned by remoteSupportServiceProvider.
const Provider<RemoteSupportSteps> remoteSupportStepsProvider{
    "remoteSupportStepsProvider",
    [](AppContext& c) { return AppContext::borrowed<RemoteSupportSteps>(c.read(remoteSupportServiceProvider)); }};

const Provider<AttemptThrottle> supportCodeThrottleProvider{
    "supportCodeThrottleProvider", [](AppContext&) { return std::make_shared<AttemptThrottle>(); }};
