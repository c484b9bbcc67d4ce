#pragma once
// Recipes between their rows and `Recipe` values. The two JSON columns are
// written compact, in a fixed key order, non-ASCII text as it is.

#include "domain/models/recipe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class AppDatabase;

class RecipeRepository {
public:
    explicit RecipeRepository(AppDatabase& database) : _database(database) {}

    // By name in byte order. One unreadable row fails the whole list.
    std::vector<Recipe> getAllRecipes();
    // The recipe's id is ignored; returns the new one.
    qint64 createRecipe(const Recipe& recipe);
    // Every column but id, temperature and time_minutes; an unknown id changes nothing.
    void updateRecipe(const Recipe& recipe);
    void deleteRecipe(qint64 id);

private:
    AppDatabase& _database;
};

// "[{"name":"Harina","quantity":1000.0,"unit":"g","isApproximate":false,"toTaste":false}]"; "[]" when empty.
QString recipeIngredientsJson(const QList<RecipeIngredient>& ingredients);
QString recipeInstructionsJson(const QStringList& instructions);
// Throw std::runtime_error (or the JSON library's error) on a text that is not
// such an array.
QList<RecipeIngredient> parseRecipeIngredients(const QString& json);
QStringList parseRecipeInstructions(const QString& json);
