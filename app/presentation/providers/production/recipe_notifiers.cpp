/*
 * Holds the recipe list and sends writes to the repository, invalidating the list after each one.
 */
#include "presentation/providers/production/recipe_notifiers.h"

RecipeListNotifier::RecipeListNotifier(RecipeRepository& repository) : _repository(repository) { invalidate(); }

void RecipeListNotifier::invalidate() {
    _reload([this] { return _repository.getAllRecipes(); });
}

std::optional<Recipe> RecipeListNotifier::firstForMassType(const QString& massTypeId) const {
    if (!state().isData()) return std::nullopt;
    // If two recipes share a mass type, the earlier in the list wins, so the name order decides.
    for (const Recipe& recipe : *state().value())
        if (recipe.massTypeId == massTypeId) return recipe;
    return std::nullopt;
}

RecipeNotifier::RecipeNotifier(RecipeRepository& repository, RecipeListNotifier& list)
    : _repository(repository), _list(list) {}

void RecipeNotifier::save(const Recipe& recipe) {
    if (recipe.id)
        _repository.updateRecipe(recipe);
    else
        _repository.createRecipe(recipe);
    // Updates need this as well, since a changed name can move a recipe within the list.
    _list.invalidate();
}

void RecipeNotifier::deleteRecipe(qint64 id) {
    _repository.deleteRecipe(id);
    _list.invalidate();
}
