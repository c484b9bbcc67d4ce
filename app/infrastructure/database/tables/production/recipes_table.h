#pragma once
// The recipes table over a connection; its rows are in recipes_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/production/recipes_row.h"

TOLVANO_TABLE(RecipeRow, RecipesCompanion, RecipesTable, "recipes", RECIPES_COLUMNS)
