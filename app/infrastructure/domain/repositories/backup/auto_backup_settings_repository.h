#pragma once
// The automatic backup options the backup page edits (row 1, created with
// its defaults when missing).

#include "domain/models/auto_backup_settings_model.h"

class AutoBackupSettingsDao;

class AutoBackupSettingsRepository {
public:
    explicit AutoBackupSettingsRepository(AutoBackupSettingsDao& dao) : _dao(dao) {}

    AutoBackupSettingsModel getSettings();
    // Writes the given values in one update; the last run stays.
    void updateSettings(const AutoBackupSettingsChanges& changes);

private:
    AutoBackupSettingsDao& _dao;
};
