#pragma once
// The automatic backup options: the row of auto_backup_settings_table with id 1.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/backup/auto_backup_settings_row.h"

#include <QDateTime>
#include <QString>
#include <optional>

class AutoBackupSettingsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Creates row 1 with the column defaults when it is missing.
    void ensureInitialized();
    AutoBackupSettingsTableData getSettings();

    // Only the given values are written; an absent one keeps its column, so
    // neither the folder nor the last run can be cleared to NULL here.
    struct Changes {
        std::optional<QDateTime> lastRunAt{};
        std::optional<bool> enabled{};
        std::optional<QString> folderPath{};
        std::optional<bool> onClosure{};
        std::optional<bool> onExit{};
    };
    void updateSettings(const Changes& changes);
};
