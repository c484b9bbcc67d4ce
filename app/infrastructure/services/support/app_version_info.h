#pragma once
// The installed program's version as the splash, the log and the login show it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct AppVersionInfo {
    QString version = QStringLiteral("—");
    QString buildNumber;
    QString installSource;
    QString platform = QStringLiteral("linux");

    QString fullLabel() const;
    QString shortLabel() const { return QStringLiteral("v") + version; }
    QString installSourceLabel() const;
    bool updatesThroughStore() const;
};

enum class UpdateChannel { installer, store };

// An update that the published manifest offers; built by the update service.
struct AvailableUpdate {
    QString version{};  // digits and dots, never empty
    bool mandatory = false;
    std::optional<QDateTime> releasedAt{};
    std::optional<QString> downloadUrl{};
    std::optional<QString> sha256{};  // lower case
    std::optional<qint64> sizeBytes{};
    QStringList highlights{};
    UpdateChannel channel = UpdateChannel::installer;
};
