#pragma once
// The cash_movements table over a connection; its rows are in cash_movements_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/closing/cash_movements_row.h"

TOLVANO_TABLE(CashMovement, CashMovementsCompanion, CashMovementsTable, "cash_movements", CASH_MOVEMENTS_COLUMNS)
