#include "presentation/providers/startup/startup_providers.h"

#include <QPointer>

namespace {
QString& clientIdSlot() {
    static QString id;
    return id;
}
}  // namespace

QString installationClientId() { return clientIdSlot(); }
void publishInstallationClientId(const QString& clientId) { clientIdSlot() = clientId; }

VersionInfoNotifier::VersionInfoNotifier(StartupSupportServices& services)
    : StateNotifier(AsyncValue<AppVersionInfo>::loading()) {
    load(services);
}

QCoro::Task<void> VersionInfoNotifier::load(StartupSupportServices& services) {
    QPointer<VersionInfoNotifier> self(this);
    try {
        AppVersionInfo info = co_await services.currentVersion();
        if (self) publish(AsyncValue<AppVersionInfo>::data(std::move(info)));
    } catch (const std::exception& error) {
        if (self) publish(AsyncValue<AppVersionInfo>::error(QString::fromUtf8(error.what())));
    }
}

const Provider<StartupSupportServices> startupSupportServicesProvider{
    "startupSupportServicesProvider", [](AppContext&) { return std::make_shared<StartupSupportStandIn>(); }};

const Provider<VersionInfoNotifier> appVersionInfoProvider{
    "appVersionInfoProvider",
    [](AppContext& c) { return std::make_shared<VersionInfoNotifier>(c.read(startupSupportServicesProvider)); }};
