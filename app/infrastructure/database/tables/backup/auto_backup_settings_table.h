#pragma once
// The auto_backup_settings_table table over a connection; its rows are in auto_backup_settings_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/backup/auto_backup_settings_row.h"

TOLVANO_TABLE(AutoBackupSettingsTableData, AutoBackupSettingsTableCompanion, AutoBackupSettingsTable,
              "auto_backup_settings_table", AUTO_BACKUP_SETTINGS_COLUMNS)
