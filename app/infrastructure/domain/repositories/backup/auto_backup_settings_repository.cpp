/*
 * Translates between the DAO's row and change types and the domain's, field by field, with no
 * state beyond the borrowed DAO.
 */
#include "infrastructure/domain/repositories/backup/auto_backup_settings_repository.h"

#include "infrastructure/database/daos/auto_backup_settings_dao.h"

AutoBackupSettingsModel AutoBackupSettingsRepository::getSettings() {
    const AutoBackupSettingsTableData row = _dao.getSettings();
    // Filled by position, so this order must follow the member order of AutoBackupSettingsModel.
    return {row.id, row.enabled, row.folderPath, row.onClosure, row.onExit, row.groups, row.lastRunAt};
}

void AutoBackupSettingsRepository::updateSettings(const AutoBackupSettingsChanges& changes) {
    AutoBackupSettingsDao::Changes values;
    values.enabled = changes.enabled;
    values.onClosure = changes.onClosure;
    values.onExit = changes.onExit;
    values.folderPath = changes.folderPath;
    _dao.updateSettings(values);
}
