#pragma once
// The automatic backup settings as the backup page shows them: loading, the
// stored row, or the error of the last read or write beside the last row.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "infrastructure/database/tables/backup/auto_backup_settings_row.h"

#include <optional>

class AutoBackupSettingsDao;

class AutoBackupSettingsNotifier final : public StateNotifier<AsyncValue<AutoBackupSettingsTableData>> {
public:
    // Only the given values change; an absent one stays as stored.
    struct Update {
        std::optional<bool> enabled{};
        std::optional<bool> onClosure{};
        std::optional<bool> onExit{};
        std::optional<QString> folderPath{};
    };

    // Loads the row at once.
    explicit AutoBackupSettingsNotifier(AutoBackupSettingsDao& dao);

    // Writes the given values in one update (the last run stays), reads the
    // row again and publishes it; a failure is published, never thrown.
    void update(const Update& changes);
    void _load();

private:
    void _fail(const QString& error);

    AutoBackupSettingsDao& _dao;
};
