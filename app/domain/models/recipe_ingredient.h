#pragma once
// One ingredient of a recipe, its JSON object in `recipes.ingredients_json`
// and the amount text the recipe screens and tickets show.

#include <QString>
#include <nlohmann/json_fwd.hpp>

struct RecipeIngredient {
    QString name;
    // In `unit`, or per kilogram of dough in the "porKilo" mode.
    double quantity = 0.0;
    QString unit;
    bool isApproximate = false;
    // Added to taste: the amount is not shown.
    bool toTaste = false;

    nlohmann::ordered_json toJson() const;
    // Throws the JSON library's error on a missing or mistyped name, quantity or unit.
    static RecipeIngredient fromJson(const nlohmann::ordered_json& json);

    bool operator==(const RecipeIngredient&) const = default;
};

// "A gusto", or the base text with " (aprox.)" for an approximate amount.
QString formatRecipeIngredientQuantity(const RecipeIngredient& ingredient, const QString& scaleMode);
// The amount followed by " x KG" in the "porKilo" mode, else by the unit.
QString formatRecipeIngredientBaseQuantity(const RecipeIngredient& ingredient, const QString& scaleMode);
