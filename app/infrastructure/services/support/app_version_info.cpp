/*
 * Derives Spanish labels from the version data and tells from the install source whether a store
 * delivers the updates.
 */
#include "infrastructure/services/support/app_version_info.h"

#include <QHash>

QString AppVersionInfo::fullLabel() const {
    // Without a build number the brackets are left out: version 1.2 gives "Versión 1.2", and with
    // build 7 "Versión 1.2 (compilación 7)".
    if (buildNumber.isEmpty()) return QStringLiteral("Versión ") + version;
    return QStringLiteral("Versión ") + version + QStringLiteral(" (compilación ") + buildNumber + QLatin1Char(')');
}

QString AppVersionInfo::installSourceLabel() const {
    static const QHash<QString, QString> labels{
        {QStringLiteral("microsoft_store"), QStringLiteral("Microsoft Store")},
        {QStringLiteral("web"), QStringLiteral("Descarga directa (sitio web)")},
        {QStringLiteral("google_play"), QStringLiteral("Google Play")},
        {QStringLiteral("android_direct"), QStringLiteral("Instalación manual (APK)")},
        {QStringLiteral("android_other"), QStringLiteral("Otra tienda de Android")},
        {QStringLiteral("app_store"), QStringLiteral("App Store")},
    };
    // An empty or unlisted source falls back to this text.
    return labels.value(installSource, QStringLiteral("Desconocido"));
}

// The names must match the keys in installSourceLabel(). Any other source, android_other included,
// gives false.
bool AppVersionInfo::updatesThroughStore() const {
    return installSource == QLatin1String("microsoft_store") || installSource == QLatin1String("google_play") ||
           installSource == QLatin1String("app_store");
}
