// The members of the production tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/production/production_calibrations_table.h"
#include "infrastructure/database/tables/production/production_order_items_table.h"
#include "infrastructure/database/tables/production/production_orders_table.h"
#include "infrastructure/database/tables/production/recipes_table.h"

TOLVANO_ROW_DEFINITIONS(ProductionCalibrationRow, ProductionCalibrationsCompanion, ProductionCalibrationsTable)
TOLVANO_ROW_DEFINITIONS(ProductionOrderItemRow, ProductionOrderItemsCompanion, ProductionOrderItemsTable)
TOLVANO_ROW_DEFINITIONS(ProductionOrderRow, ProductionOrdersCompanion, ProductionOrdersTable)
TOLVANO_ROW_DEFINITIONS(RecipeRow, RecipesCompanion, RecipesTable)
