#pragma once
// The installed program's version as the splash, the log and the login show it.

#include <QString>

struct AppVersionInfo {
    QString version = QStringLiteral("—");
    QString buildNumber;
    QString installSource;
    QString platform = QStringLiteral("linux");

    QString fullLabel() const;
    QString shortLabel() const { return QStringLiteral("v") + version; }
    QString installSourceLabel() const;
};

// An update that the published manifest offers.
struct AvailableUpdate {
    QString version;
    bool mandatory = false;
};
