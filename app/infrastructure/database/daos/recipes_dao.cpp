/*
 * Lists, inserts, changes and deletes recipe rows. Changes and deletions pick their row by id, and
 * an update that finds no such recipe returns 0 and does not throw.
 */
#include "infrastructure/database/daos/recipes_dao.h"

#include "infrastructure/database/app_database.h"

std::vector<RecipeRow> RecipesDao::getAllRecipes() {
    return database().recipes().select(QStringLiteral("ORDER BY \"name\" ASC"));
}

qint64 RecipesDao::insertRecipe(const RecipesCompanion& recipe) { return database().recipes().insert(recipe); }

int RecipesDao::updateRecipe(qint64 id, const RecipesCompanion& recipe) {
    return database().recipes().update(recipe, QStringLiteral("\"id\" = ?"), {id});
}

int RecipesDao::deleteRecipe(qint64 id) { return database().recipes().deleteWhere(QStringLiteral("\"id\" = ?"), {id}); }
