#pragma once
// The products table over a connection; its rows are in products_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/inventory/products_row.h"

TOLVANO_TABLE(Product, ProductsCompanion, ProductsTable, "products", PRODUCTS_COLUMNS)
