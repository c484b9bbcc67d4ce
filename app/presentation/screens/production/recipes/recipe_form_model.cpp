/*
 * Holds the editable state of a recipe and turns it into a Recipe on request; it also decides
 * whether the text typed for one ingredient makes an ingredient. The constructor copies a starting
 * recipe or takes defaults, the setters and list operations change only that copy, and save
 * combines it with the name and notes passed in. The replace, remove and move operations ignore an
 * index outside the list.
 */
#include "presentation/screens/production/recipes/recipe_form_model.h"

#include "core/format/real_text.h"
#include "domain/production/production_numbers.h"

#include <algorithm>

// The link mode is derived, not read from the recipe: a mass type id opens on "masa", anything
// else, a new recipe included, on "producto".
RecipeFormModel::RecipeFormModel(const std::optional<Recipe>& initial)
    : _type(initial ? initial->type : QStringLiteral("masa")),
      _scaleMode(initial ? initial->scaleMode : QStringLiteral("personalizada")),
      _productId(initial ? initial->productId : std::nullopt),
      _massTypeId(initial ? initial->massTypeId : std::nullopt),
      _linkMode(initial && initial->massTypeId ? QStringLiteral("masa") : QStringLiteral("producto")),
      _ingredients(initial ? initial->ingredients : QList<RecipeIngredient>{}),
      _instructions(initial ? initial->instructions : QStringList{}) {}

void RecipeFormModel::setLinkMode(const QString& mode) {
    _linkMode = mode;
    if (mode == QLatin1String("producto"))
        _massTypeId.reset();
    else
        _productId.reset();
}

void RecipeFormModel::clearLink() {
    if (_linkMode == QLatin1String("masa"))
        _massTypeId.reset();
    else
        _productId.reset();
}

void RecipeFormModel::replaceIngredient(int index, const RecipeIngredient& ingredient) {
    if (index >= 0 && index < _ingredients.size()) _ingredients[index] = ingredient;
}

void RecipeFormModel::removeIngredient(int index) {
    if (index >= 0 && index < _ingredients.size()) _ingredients.removeAt(index);
}

// An empty list gives last = -1, so the first test returns before std::clamp would get reversed
// bounds. With A, B, C, moving 0 to 9 clamps the target to 2 and gives B, C, A.
void RecipeFormModel::moveIngredient(int from, int to) {
    const int last = int(_ingredients.size()) - 1;
    if (from < 0 || from > last) return;
    to = std::clamp(to, 0, last);
    if (from != to) _ingredients.move(from, to);
}

void RecipeFormModel::addInstruction(const QString& text) {
    const QString step = text.trimmed();
    if (!step.isEmpty()) _instructions.append(step);
}

void RecipeFormModel::removeInstruction(int index) {
    if (index >= 0 && index < _instructions.size()) _instructions.removeAt(index);
}

std::optional<Recipe> RecipeFormModel::save(const QString& name, const QString& observations,
                                            const std::optional<Recipe>& existing, const QDateTime& now) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    Recipe recipe;
    recipe.id = existing ? existing->id : std::nullopt;
    recipe.name = trimmed;
    recipe.type = _type;
    recipe.scaleMode = _scaleMode;
    recipe.productId = _productId;
    recipe.massTypeId = _massTypeId;
    recipe.ingredients = _ingredients;
    recipe.instructions = _instructions;
    const QString notes = observations.trimmed();
    if (!notes.isEmpty()) recipe.observations = notes;
    // The version is carried over unchanged, not counted up; a new recipe starts at 1.
    recipe.version = existing ? existing->version : 1;
    recipe.createdAt = existing ? existing->createdAt : now;
    recipe.updatedAt = now;
    return recipe;
}

std::optional<RecipeIngredient> acceptIngredient(const IngredientDraft& draft) {
    const QString name = draft.name.trimmed();
    if (name.isEmpty()) return std::nullopt;
    RecipeIngredient ingredient;
    ingredient.name = name;
    ingredient.unit = draft.unit;
    // The amount text is not read for a to-taste ingredient, so unreadable text there refuses
    // nothing. The unit is kept all the same.
    if (draft.toTaste) {
        ingredient.toTaste = true;
        return ingredient;
    }
    const std::optional<double> quantity = parseProductionNumber(draft.quantityText);
    // A negative amount means nothing in a recipe; refused like an unreadable one.
    if (!quantity || *quantity < 0) return std::nullopt;
    // Negative zero passes the test above, since -0.0 < 0 is false; it is stored as plain 0.0 so
    // that no minus sign shows up later.
    ingredient.quantity = *quantity == 0 ? 0.0 : *quantity;
    ingredient.isApproximate = draft.approximate;
    return ingredient;
}

QString initialIngredientUnit(const QString& scaleMode) {
    return scaleMode == QLatin1String("porKilo") ? QStringLiteral("g") : QStringLiteral("kg");
}

QString ingredientQuantityField(const RecipeIngredient& ingredient) { return realText(ingredient.quantity); }

const QStringList& recipeUnits() {
    static const QStringList units{QStringLiteral("kg"), QStringLiteral("g"), QStringLiteral("l"), QStringLiteral("ml"),
                                   QStringLiteral("unidad")};
    return units;
}
