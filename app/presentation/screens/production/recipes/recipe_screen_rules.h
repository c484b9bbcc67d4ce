#pragma once
// The texts and the search of the recipe screen.

#include "domain/models/recipe.h"

#include <vector>

namespace recipe_screen {

constexpr int kShownIngredients = 4;

// Name contains the search trimmed, in any case; all for a blank search.
std::vector<Recipe> filterRecipes(const std::vector<Recipe>& recipes, const QString& search);
// Sin resultados para "<search as typed>".
QString noResultsText(const QString& search);
QString deleteMessage(const Recipe& recipe);
// "y 2 más..." beyond four ingredients, else empty.
QString moreIngredientsText(const Recipe& recipe);
bool isMassRecipe(const Recipe& recipe);
// "Masa" or, for any other type, "Producto".
QString typeLabel(const Recipe& recipe);

}  // namespace recipe_screen
