#pragma once
// The stock_movements table over a connection; its rows are in stock_movements_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/inventory/stock_movements_row.h"

TOLVANO_TABLE(StockMovement, StockMovementsCompanion, StockMovementsTable, "stock_movements", STOCK_MOVEMENTS_COLUMNS)
