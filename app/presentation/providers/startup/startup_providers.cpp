/*
 * Wires the start-up services from the plugin registry, the time providers and the application
 * paths, and loads the installed version into an observable value. The version notifier begins as
 * loading, asks the support services from its constructor and ends as data or as an error. The
 * client id functions pass straight to RunClientId, which holds the value for the run.
 */
#include "presentation/providers/startup/startup_providers.h"

#include "core/app_error.h"
#include "core/app_paths.h"
#include "core/providers/time_providers.h"
#include "core/run_client_id.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/screens/update/update_dialog.h"

#include <QCoreApplication>

#include <QPointer>

const Provider<StartupCloudServices> startupCloudServicesProvider{
    "startupCloudServicesProvider", [](AppContext& context) {
        const PluginRegistryRef& plugins = context.read(pluginRegistryProvider);
        CloudKitStartup::Setup setup;
        setup.stores = plugins.get<platform::CloudStoreFactory>();
        setup.auths = plugins.get<platform::CloudAuthFactory>();
        // The setup carries addresses, so the timers and the clock must outlive the service built
        // from it.
        setup.timers = &context.read(timersProvider);
        setup.clock = &context.read(clockProvider);
        setup.supportFolder = AppPaths::applicationSupport();
        setup.programFolder = QCoreApplication::applicationDirPath();
        return std::make_shared<CloudKitStartup>(std::move(setup));
    }};

QString installationClientId() { return RunClientId::get(); }
void publishInstallationClientId(const QString& clientId) { RunClientId::set(clientId); }

VersionInfoNotifier::VersionInfoNotifier(StartupSupportServices& services)
    : StateNotifier(AsyncValue<AppVersionInfo>::loading()) {
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle,
    // so the constructor does not wait for the version.
    load(services);
}

QCoro::Task<void> VersionInfoNotifier::load(StartupSupportServices& services) {
    // Turns null if the notifier is destroyed during the wait; the answer is then discarded.
    QPointer<VersionInfoNotifier> self(this);
    try {
        AppVersionInfo info = co_await services.currentVersion();
        if (self) publish(AsyncValue<AppVersionInfo>::data(std::move(info)));
    } catch (const std::exception& error) {
        // Nobody awaits this task, so a failure not published here would leave the state loading
        // for good.
        if (self) publish(AsyncValue<AppVersionInfo>::error(exceptionMessage(error)));
    }
}

const Provider<SyncManager> syncManagerProvider{
    "syncManagerProvider", [](AppContext& context) {
        return std::make_shared<SyncManager>(context.read(appDatabaseProvider), context.read(cloudSyncServiceProvider));
    }};

const Provider<StartupSupportServices> startupSupportServicesProvider{
    "startupSupportServicesProvider", [](AppContext& c) {
        // The dialog opens after this factory has returned, so its dependencies are read from the
        // context only then; the context must outlive the service.
        AppContext* context = &c;
        return std::make_shared<StartupSupport>(c.read(appVersionServiceProvider), c.read(appUpdateServiceProvider),
                                                [context](QWidget* screen, std::optional<AvailableUpdate> update) {
                                                    return UpdateDialog::showIfAvailable(
                                                        screen, updateDialogDeps(*context), std::move(update));
                                                });
    }};

const Provider<VersionInfoNotifier> appVersionInfoProvider{
    "appVersionInfoProvider",
    [](AppContext& c) { return std::make_shared<VersionInfoNotifier>(c.read(startupSupportServicesProvider)); }};

#include "moc_startup_providers.cpp"
