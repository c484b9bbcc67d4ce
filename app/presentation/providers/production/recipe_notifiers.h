#pragma once
// Recipes for the screens: the list in name order and the writes, each of
// which reads the list again after it succeeded.

#include "core/state/list_notifier.h"
#include "infrastructure/domain/repositories/production/recipe_repository.h"

// Every recipe by name (byte order); an unreadable row makes it an error.
class RecipeListNotifier final : public ListNotifier<Recipe> {
public:
    explicit RecipeListNotifier(RecipeRepository& repository);
    void invalidate();

    // The linked recipe of a mass type: the first of the list with that id;
    // none while the list is not read.
    std::optional<Recipe> firstForMassType(const QString& massTypeId) const;

private:
    RecipeRepository& _repository;
};

class RecipeNotifier final : public NotifierBase {
public:
    RecipeNotifier(RecipeRepository& repository, RecipeListNotifier& list);

    // Creates a recipe without id, else overwrites the stored one.
    void save(const Recipe& recipe);
    void deleteRecipe(qint64 id);

private:
    RecipeRepository& _repository;
    RecipeListNotifier& _list;
};
