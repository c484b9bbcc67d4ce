/*
 * Pure text and filter helpers for the recipe screen: they read the recipe or search they are
 * given, return new values and keep no state.
 */
#include "presentation/screens/production/recipes/recipe_screen_rules.h"

namespace recipe_screen {

std::vector<Recipe> filterRecipes(const std::vector<Recipe>& recipes, const QString& search) {
    // Only the ends are trimmed, so " Pan " finds "pan dulce", while spaces inside the query must
    // match.
    const QString query = search.trimmed().toLower();
    if (query.isEmpty()) return recipes;
    std::vector<Recipe> matches;
    for (const Recipe& recipe : recipes)
        if (recipe.name.toLower().contains(query)) matches.push_back(recipe);
    return matches;
}

QString noResultsText(const QString& search) {
    return QStringLiteral("Sin resultados para \"") + search + QLatin1Char('"');
}

QString deleteMessage(const Recipe& recipe) {
    return QStringLiteral("¿Eliminar \"") + recipe.name + QStringLiteral("\"? Esta acción no se puede deshacer.");
}

QString moreIngredientsText(const Recipe& recipe) {
    // The size becomes an int before the subtraction, so 3 ingredients give -1 and no text, while
    // 6 give 2.
    const int more = int(recipe.ingredients.size()) - kShownIngredients;
    if (more <= 0) return {};
    return QStringLiteral("y ") + QString::number(more) + QStringLiteral(" más...");
}

bool isMassRecipe(const Recipe& recipe) { return recipe.type == QLatin1String("masa"); }

QString typeLabel(const Recipe& recipe) {
    return isMassRecipe(recipe) ? QStringLiteral("Masa") : QStringLiteral("Producto");
}

}  // namespace recipe_screen
