#pragma once
// The working copy of the recipe form: type, scale mode, the two links, the
// ingredients in print order and the steps. Nothing is stored from here; the
// form returns the recipe that `save` builds.

#include "domain/models/recipe.h"

#include <QDateTime>
#include <optional>

class RecipeFormModel {
public:
    explicit RecipeFormModel(const std::optional<Recipe>& initial = std::nullopt);

    const QString& type() const { return _type; }
    const QString& scaleMode() const { return _scaleMode; }
    const std::optional<qint64>& productId() const { return _productId; }
    const std::optional<QString>& massTypeId() const { return _massTypeId; }
    // "producto" or "masa": which link the form shows.
    const QString& linkMode() const { return _linkMode; }
    const QList<RecipeIngredient>& ingredients() const { return _ingredients; }
    const QStringList& instructions() const { return _instructions; }

    void setType(const QString& type) { _type = type; }
    void setScaleMode(const QString& mode) { _scaleMode = mode; }
    // Choosing one link mode takes away the other mode's link.
    void setLinkMode(const QString& mode);
    void setProduct(qint64 productId) { _productId = productId; }
    void setMassType(const QString& massTypeId) { _massTypeId = massTypeId; }
    // Takes away the link of the current mode.
    void clearLink();

    void addIngredient(const RecipeIngredient& ingredient) { _ingredients.append(ingredient); }
    void replaceIngredient(int index, const RecipeIngredient& ingredient);
    void removeIngredient(int index);
    // The ingredient lands at `to`; the others keep their order.
    void moveIngredient(int from, int to);
    // A blank step adds nothing.
    void addInstruction(const QString& text);
    void removeInstruction(int index);

    // The recipe to return, or none for a blank name. Id, version and
    // creation time come from `existing`.
    std::optional<Recipe> save(const QString& name, const QString& observations, const std::optional<Recipe>& existing,
                               const QDateTime& now) const;

private:
    QString _type;
    QString _scaleMode;
    std::optional<qint64> _productId;
    std::optional<QString> _massTypeId;
    QString _linkMode;
    QList<RecipeIngredient> _ingredients;
    QStringList _instructions;
};

// What the ingredient dialog holds when it is confirmed.
struct IngredientDraft {
    QString name{};
    QString quantityText{};
    QString unit{};
    bool approximate = false;
    bool toTaste = false;
};

// The ingredient to keep, or none when the dialog must stay open: a blank
// name, or an amount that is not a number at or above zero.
std::optional<RecipeIngredient> acceptIngredient(const IngredientDraft& draft);
// The unit a new ingredient starts with: "g" per kilo, else "kg".
QString initialIngredientUnit(const QString& scaleMode);
// The amount as the dialog opens on it: 500.0, 0.5.
QString ingredientQuantityField(const RecipeIngredient& ingredient);
const QStringList& recipeUnits();
