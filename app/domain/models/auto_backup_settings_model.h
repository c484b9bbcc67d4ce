#pragma once
// The automatic backup options as stored. The three flags are whole numbers:
// only 1 counts as on.

#include <QDateTime>
#include <QString>
#include <optional>

struct AutoBackupSettingsModel {
    qint64 id = 1;
    qint64 enabled = 0;
    std::optional<QString> folderPath;
    qint64 onClosure = 0;
    qint64 onExit = 0;
    QString groups;
    std::optional<QDateTime> lastRunAt;
};

// A change of the options: only the given values change; an absent one stays
// as stored.
struct AutoBackupSettingsChanges {
    std::optional<bool> enabled{};
    std::optional<bool> onClosure{};
    std::optional<bool> onExit{};
    std::optional<QString> folderPath{};
};
