/*
 * Loads the latest published release and the bundled release notes into observable values, and
 * wires the version and update services. Both notifiers start their request in the constructor and
 * publish when the answer comes. Only the release notifier keeps the version service, because
 * refresh() needs it on each call.
 */
#include "presentation/providers/support/update_providers.h"

#include "platform/processes.h"
#include "platform/url_launcher.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

#include <QPointer>

LatestReleaseNotifier::LatestReleaseNotifier(AppVersionService& versions)
    : StateNotifier(AsyncValue<std::optional<LatestRelease>>::loading()), _versions(versions) {
    refresh();
}

QCoro::Task<void> LatestReleaseNotifier::refresh() {
    // Guards against the notifier being destroyed before the service answers.
    QPointer<LatestReleaseNotifier> self(this);
    // Loading is not published again here, so during a repeated call the earlier release stays
    // visible until the new answer.
    std::optional<LatestRelease> release = co_await _versions.latestPublished();  // never fails
    if (self) publish(AsyncValue<std::optional<LatestRelease>>::data(std::move(release)));
}

ReleaseNotesNotifier::ReleaseNotesNotifier(AppVersionService& versions)
    : StateNotifier(AsyncValue<std::vector<ReleaseNote>>::loading()) {
    load(versions);
}

QCoro::Task<void> ReleaseNotesNotifier::load(AppVersionService& versions) {
    QPointer<ReleaseNotesNotifier> self(this);
    // Nothing is caught around this wait: an exception would be lost with the dropped task and the
    // notes would stay loading.
    std::vector<ReleaseNote> notes = co_await versions.bundledReleaseNotes();  // never fails
    if (self) publish(AsyncValue<std::vector<ReleaseNote>>::data(std::move(notes)));
}

const Provider<AppVersionService> appVersionServiceProvider{
    "appVersionServiceProvider", [](AppContext&) { return AppContext::borrowed(AppVersionService::shared()); }};

const Provider<AppUpdateService> appUpdateServiceProvider{
    "appUpdateServiceProvider", [](AppContext& c) {
        const PluginRegistryRef& plugins = c.read(pluginRegistryProvider);
        AppUpdateService::Setup setup;
        setup.versions = &c.read(appVersionServiceProvider);
        setup.processes = plugins.get<platform::Processes>();
        // openUrl is set only when a launcher exists, and its lambda holds a copy of the handle.
        if (auto launcher = plugins.get<platform::UrlLauncher>())
            setup.openUrl = [launcher](const QUrl& url) { return launcher->launch(url); };
        return std::make_shared<AppUpdateService>(std::move(setup));
    }};

// Lends the object of appUpdateServiceProvider under its interface, so both providers lead to one
// update service.
const Provider<UpdateSteps> updateStepsProvider{
    "updateStepsProvider",
    [](AppContext& c) { return AppContext::borrowed<UpdateSteps>(c.read(appUpdateServiceProvider)); }};

const Provider<LatestReleaseNotifier> latestPublishedReleaseProvider{
    "latestPublishedReleaseProvider",
    [](AppContext& c) { return std::make_shared<LatestReleaseNotifier>(c.read(appVersionServiceProvider)); }};

const Provider<ReleaseNotesNotifier> bundledReleaseNotesProvider{
    "bundledReleaseNotesProvider",
    [](AppContext& c) { return std::make_shared<ReleaseNotesNotifier>(c.read(appVersionServiceProvider)); }};

#include "moc_update_providers.cpp"
