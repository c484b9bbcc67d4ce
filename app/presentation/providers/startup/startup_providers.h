#pragma once
// The start-up's view of the support and update services, and the installed
// version as an observable value.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "infrastructure/services/cloud/startup_cloud_services.h"
#include "infrastructure/services/cloud/sync_manager_provider.h"
#include "infrastructure/services/support/startup_support_services.h"

class VersionInfoNotifier : public StateNotifier<AsyncValue<AppVersionInfo>> {
    Q_OBJECT
public:
    explicit VersionInfoNotifier(StartupSupportServices& services);

private:
    QCoro::Task<void> load(StartupSupportServices& services);
};

extern const Provider<StartupCloudServices> startupCloudServicesProvider;
extern const Provider<StartupSupportServices> startupSupportServicesProvider;
extern const Provider<VersionInfoNotifier> appVersionInfoProvider;

// The installation's client id for the run; empty until the splash publishes it.
QString installationClientId();
void publishInstallationClientId(const QString& clientId);
