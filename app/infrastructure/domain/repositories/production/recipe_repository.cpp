/*
 * Maps recipe rows to Recipe values and back, with ingredients and instructions packed into JSON
 * array columns. Reading goes through the parse functions and writing through their serialising
 * counterparts, so a change to one side of a pair needs the same change in the other. Parse errors
 * are not caught on the way up to the caller.
 */
#include "infrastructure/domain/repositories/production/recipe_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/recipes_dao.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {
// Malformed text throws from the parser itself; the check below catches valid JSON of another
// kind, such as {}, and names the column in its message.
ordered_json parsedArray(const QString& json, const char* what) {
    ordered_json array = ordered_json::parse(json.toStdString());
    if (!array.is_array())
        throw std::runtime_error(std::string("La columna ") + what + " de una receta no es una lista.");
    return array;
}

Recipe recipeOf(const RecipeRow& row) {
    Recipe recipe;
    recipe.id = row.id;
    recipe.name = row.name;
    recipe.type = row.type;
    recipe.scaleMode = row.scaleMode;
    recipe.productId = row.productId;
    recipe.massTypeId = row.massTypeId;
    recipe.ingredients = parseRecipeIngredients(row.ingredientsJson);
    recipe.instructions = parseRecipeInstructions(row.instructionsJson);
    recipe.observations = row.observations;
    recipe.version = int(row.version);
    recipe.createdAt = row.createdAt;
    recipe.updatedAt = row.updatedAt;
    return recipe;
}

// Shared by create and update. Version and both timestamps are copied from the recipe as given, so
// a caller that updates must pass the original creation time and the version it wants stored.
RecipesCompanion recipeCompanion(const Recipe& recipe) {
    RecipesCompanion values =
        RecipesCompanion::insert(recipe.name, recipe.type, recipeIngredientsJson(recipe.ingredients),
                                 recipeInstructionsJson(recipe.instructions));
    // Present also when empty, so that an update clears a removed link.
    values.productId = recipe.productId;
    values.massTypeId = recipe.massTypeId;
    values.scaleMode = recipe.scaleMode;
    values.observations = recipe.observations;
    values.version = qint64(recipe.version);
    values.createdAt = recipe.createdAt;
    values.updatedAt = recipe.updatedAt;
    return values;
}

}  // namespace

QString recipeIngredientsJson(const QList<RecipeIngredient>& ingredients) {
    ordered_json array = ordered_json::array();
    for (const RecipeIngredient& ingredient : ingredients) array.push_back(ingredient.toJson());
    return QString::fromStdString(array.dump());
}

QString recipeInstructionsJson(const QStringList& instructions) {
    ordered_json array = ordered_json::array();
    for (const QString& step : instructions) array.push_back(step.toStdString());
    return QString::fromStdString(array.dump());
}

QList<RecipeIngredient> parseRecipeIngredients(const QString& json) {
    QList<RecipeIngredient> ingredients;
    // The parsed array is a temporary, which the range-for keeps alive for the whole loop.
    for (const ordered_json& element : parsedArray(json, "ingredients_json"))
        ingredients.append(RecipeIngredient::fromJson(element));
    return ingredients;
}

QStringList parseRecipeInstructions(const QString& json) {
    QStringList steps;
    // A step that is not a string is kept as its JSON text instead of failing: 5 becomes "5", and
    // saving the recipe again then writes it as a string.
    for (const ordered_json& element : parsedArray(json, "instructions_json"))
        steps.append(QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
    return steps;
}

std::vector<Recipe> RecipeRepository::getAllRecipes() {
    std::vector<Recipe> recipes;
    for (const RecipeRow& row : _database.recipesDao().getAllRecipes()) recipes.push_back(recipeOf(row));
    return recipes;
}

qint64 RecipeRepository::createRecipe(const Recipe& recipe) {
    return _database.recipesDao().insertRecipe(recipeCompanion(recipe));
}

void RecipeRepository::updateRecipe(const Recipe& recipe) {
    // Checked before the id is dereferenced below; a recipe that was never stored has none.
    if (!recipe.id) throw std::invalid_argument("Una receta sin id no se puede actualizar.");
    _database.recipesDao().updateRecipe(*recipe.id, recipeCompanion(recipe));
}

void RecipeRepository::deleteRecipe(qint64 id) { _database.recipesDao().deleteRecipe(id); }
