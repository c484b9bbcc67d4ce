#include "infrastructure/services/support/startup_support_services.h"

#include "core/build_info.h"
#include "infrastructure/services/local_log_service.h"

QCoro::Task<AppVersionInfo> StartupSupportStandIn::currentVersion() {
    AppVersionInfo info;
    if (!BuildInfo::version().isEmpty()) info.version = BuildInfo::version();
    info.buildNumber = BuildInfo::buildNumber();
    co_return info;
}

void StartupSupportStandIn::openSupportChat(QWidget*) {
    LocalLogService::log(QStringLiteral("Asistencia solicitada desde la pantalla de inicio (chat no disponible)."));
}
