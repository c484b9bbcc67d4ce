#pragma once
// The bakery's printable recipes.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/production/recipes_row.h"

#include <vector>

class RecipesDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // By name, by character code (upper case first).
    std::vector<RecipeRow> getAllRecipes();
    qint64 insertRecipe(const RecipesCompanion& recipe);
    int updateRecipe(qint64 id, const RecipesCompanion& recipe);
    int deleteRecipe(qint64 id);
};
