#pragma once
// The categories table over a connection; its rows are in categories_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/inventory/categories_row.h"

TOLVANO_TABLE(Category, CategoriesCompanion, CategoriesTable, "categories", CATEGORIES_COLUMNS)
