#pragma once
// The billing_settings table over a connection; its rows are in billing_settings_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/billing_settings_row.h"

TOLVANO_TABLE(BillingSetting, BillingSettingsCompanion, BillingSettingsTable, "billing_settings",
              BILLING_SETTINGS_COLUMNS)
