// The members of the general settings tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/general_settings/general_settings_table.h"

TOLVANO_ROW_DEFINITIONS(GeneralSettingsTableData, GeneralSettingsTableCompanion, GeneralSettingsTable)
