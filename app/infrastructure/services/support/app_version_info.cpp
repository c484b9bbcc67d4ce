#include "infrastructure/services/support/app_version_info.h"

QString AppVersionInfo::fullLabel() const {
    if (buildNumber.isEmpty()) return QStringLiteral("Versión ") + version;
    return QStringLiteral("Versión ") + version + QStringLiteral(" (compilación ") + buildNumber + QLatin1Char(')');
}

QString AppVersionInfo::installSourceLabel() const {
    return installSource.isEmpty() ? QStringLiteral("Instalación local") : installSource;
}
