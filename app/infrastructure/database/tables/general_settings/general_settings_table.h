#pragma once
// The general_settings_table table over a connection; its rows are in general_settings_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/general_settings/general_settings_row.h"

TOLVANO_TABLE(GeneralSettingsTableData, GeneralSettingsTableCompanion, GeneralSettingsTable, "general_settings_table",
              GENERAL_SETTINGS_COLUMNS)
