/*
 * Converts an ingredient to and from its JSON object and builds the amount text shown to users.
 * Reading insists on name, quantity and unit but lets the two flags be absent. For display, "to
 * taste" is settled first; otherwise the base text is built from the scale mode and marked when
 * approximate.
 */
#include "domain/models/recipe_ingredient.h"

#include <QLocale>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

bool flag(const ordered_json& json, const char* key) {
    // Absent and null both read as false; a value that is not a boolean still throws in get.
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return false;
    return found->get<bool>();
}

QString stringAt(const ordered_json& json, const char* key) {
    return QString::fromStdString(json.at(key).get<std::string>());
}

}  // namespace

ordered_json RecipeIngredient::toJson() const {
    return ordered_json{{"name", name.toStdString()},
                        {"quantity", quantity},
                        {"unit", unit.toStdString()},
                        {"isApproximate", isApproximate},
                        {"toTaste", toTaste}};
}

RecipeIngredient RecipeIngredient::fromJson(const ordered_json& json) {
    const ordered_json& quantity = json.at("quantity");
    // Integers and fractions both pass, so 2 and 2.0 read alike.
    if (!quantity.is_number())
        throw ordered_json::type_error::create(302, std::string("type must be number, but is ") + quantity.type_name(),
                                               &quantity);
    return RecipeIngredient{stringAt(json, "name"), quantity.get<double>(), stringAt(json, "unit"),
                            flag(json, "isApproximate"), flag(json, "toTaste")};
}

QString formatRecipeIngredientQuantity(const RecipeIngredient& ingredient, const QString& scaleMode) {
    if (ingredient.toTaste) return QStringLiteral("A gusto");
    const QString base = formatRecipeIngredientBaseQuantity(ingredient, scaleMode);
    return ingredient.isApproximate ? base + QStringLiteral(" (aprox.)") : base;
}

QString formatRecipeIngredientBaseQuantity(const RecipeIngredient& ingredient, const QString& scaleMode) {
    const double quantity = ingredient.quantity;
    // Whole amounts drop their decimals, so 2.0 gives "2", while 0.25 takes the shortest text that
    // reads back as the same double. Infinity equals its own trunc, hence the finiteness test.
    const QString amount = std::isfinite(quantity) && quantity == std::trunc(quantity)
                               ? QString::number(quantity, 'f', 0)
                               : QString::number(quantity, 'g', QLocale::FloatingPointShortest);
    if (scaleMode == QLatin1String("porKilo")) return amount + QStringLiteral(" x KG");
    return amount + QLatin1Char(' ') + ingredient.unit;
}
