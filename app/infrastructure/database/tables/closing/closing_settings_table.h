#pragma once
// The closing_settings_table table over a connection; its rows are in closing_settings_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/closing/closing_settings_row.h"

TOLVANO_TABLE(ClosingSettingsTableData, ClosingSettingsTableCompanion, ClosingSettingsTable, "closing_settings_table",
              CLOSING_SETTINGS_COLUMNS)
