// The members of the inventory tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/inventory/categories_table.h"
#include "infrastructure/database/tables/inventory/products_table.h"
#include "infrastructure/database/tables/inventory/stock_movements_table.h"

TOLVANO_ROW_DEFINITIONS(Category, CategoriesCompanion, CategoriesTable)
TOLVANO_ROW_DEFINITIONS(Product, ProductsCompanion, ProductsTable)
TOLVANO_ROW_DEFINITIONS(StockMovement, StockMovementsCompanion, StockMovementsTable)
