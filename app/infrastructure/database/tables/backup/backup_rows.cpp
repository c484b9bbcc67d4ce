// The members of the backup tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/backup/auto_backup_settings_table.h"

TOLVANO_ROW_DEFINITIONS(AutoBackupSettingsTableData, AutoBackupSettingsTableCompanion, AutoBackupSettingsTable)
