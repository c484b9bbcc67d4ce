#include "infrastructure/services/cloud/startup_cloud_services.h"

#include <stdexcept>

QCoro::Task<void> StartupCloudStandIn::initialize() {
    throw std::runtime_error("la nube no está configurada en esta instalación");
    co_return;
}

QCoro::Task<QString> StartupCloudStandIn::signInAnonymously() {
    throw std::runtime_error("la nube no está configurada en esta instalación");
    co_return QString();
}

const Provider<StartupCloudServices> startupCloudServicesProvider{
    "startupCloudServicesProvider", [](AppContext&) { return std::make_shared<StartupCloudStandIn>(); }};
