#pragma once
// The production_order_items table over a connection; its rows are in production_order_items_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/production/production_order_items_row.h"

TOLVANO_TABLE(ProductionOrderItemRow, ProductionOrderItemsCompanion, ProductionOrderItemsTable,
              "production_order_items", PRODUCTION_ORDER_ITEMS_COLUMNS)
