#include "infrastructure/services/support/startup_support_services.h"

#include "infrastructure/services/local_log_service.h"

#include <QCoreApplication>

QCoro::Task<AppVersionInfo> StartupSupportStandIn::currentVersion() {
    AppVersionInfo info;
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral(TOLVANO_VERSION);
    if (!version.isEmpty()) info.version = version;
    co_return info;
}

void StartupSupportStandIn::openSupportChat(QWidget*) {
    LocalLogService::log(QStringLiteral("Asistencia solicitada desde la pantalla de inicio (chat no disponible)."));
}
