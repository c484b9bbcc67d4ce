#pragma once
// The production_orders table over a connection; its rows are in production_orders_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/production/production_orders_row.h"

TOLVANO_TABLE(ProductionOrderRow, ProductionOrdersCompanion, ProductionOrdersTable, "production_orders",
              PRODUCTION_ORDERS_COLUMNS)
