/*
 * Checks how a recipe ingredient is written to JSON, read back and shown as a quantity text.
 * Writing fixes the member order and keeps the quantity a real number, and reading accepts a whole
 * number but brings it into the same form. The two flags may be missing, whereas name, quantity
 * and unit may not. The display text combines the quantity with those flags and with the recipe's
 * scale mode.
 */
#include "domain/models/recipe_ingredient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

TEST(RecipeIngredientJson, WritesEveryMemberInOrderWithTheQuantityAsAReal) {
    const RecipeIngredient flour{QStringLiteral("Harina"), 2.0, QStringLiteral("kg"), true, false};
    EXPECT_EQ(flour.toJson().dump(),
              R"({"name":"Harina","quantity":2.0,"unit":"kg","isApproximate":true,"toTaste":false})");
}

TEST(RecipeIngredientJson, ReadsMissingFlagsAsFalseAndAWholeQuantityAsAReal) {
    // The JSON integer 2 must become a double, or writing it again would give "2" and change the
    // stored text.
    const auto read = RecipeIngredient::fromJson(ordered_json::parse(R"({"name":"Sal","quantity":2,"unit":"g"})"));
    EXPECT_EQ(read, (RecipeIngredient{QStringLiteral("Sal"), 2.0, QStringLiteral("g"), false, false}));
    EXPECT_EQ(read.toJson()["quantity"].dump(), "2.0");

    // An explicit null counts as a missing flag, not as a type error.
    const auto nulls = RecipeIngredient::fromJson(
        ordered_json::parse(R"({"name":"Sal","quantity":1.5,"unit":"g","isApproximate":null,"toTaste":null})"));
    EXPECT_FALSE(nulls.isApproximate);
    EXPECT_FALSE(nulls.toTaste);
}

TEST(RecipeIngredientJson, RefusesMissingOrMistypedRequiredMembers) {
    // Numbers in quotes and booleans are not converted to a quantity, and a flag given as 1 is
    // refused too. The base exception class covers both missing members and wrong types.
    for (const char* text :
         {R"({"quantity":1,"unit":"g"})", R"({"name":"Sal","unit":"g"})", R"({"name":"Sal","quantity":1})",
          R"({"name":"Sal","quantity":"1","unit":"g"})", R"({"name":"Sal","quantity":true,"unit":"g"})",
          R"({"name":"Sal","quantity":1,"unit":"g","toTaste":1})"}) {
        EXPECT_THROW(RecipeIngredient::fromJson(ordered_json::parse(text)), ordered_json::exception) << text;
    }
}

struct QuantityCase {
    RecipeIngredient ingredient;
    const char* scaleMode;
    const char* expected;
};

TEST(RecipeIngredientQuantityText, FollowsTasteApproximationAndScaleMode) {
    // "A gusto" wins over everything else, even over the approximate flag. In "porKilo" mode "x
    // KG" takes the place of the unit, and the "(aprox.)" ending is added in either mode.
    const QuantityCase cases[] = {
        {{QStringLiteral("Azúcar"), 250.0, QStringLiteral("g"), true, false}, "personalizada", "250 g (aprox.)"},
        {{QStringLiteral("Azúcar"), 0.5, QStringLiteral("g"), false, false}, "porKilo", "0.5 x KG"},
        {{QStringLiteral("Sal"), 3.0, QStringLiteral("g"), true, true}, "personalizada", "A gusto"},
        {{QStringLiteral("Agua"), 0.25, QStringLiteral("l"), false, false}, "personalizada", "0.25 l"},
        {{QStringLiteral("Huevos"), 500.0, QStringLiteral("u"), false, false}, "personalizada", "500 u"},
        {{QStringLiteral("Leche"), 1.5, QStringLiteral("l"), true, false}, "porKilo", "1.5 x KG (aprox.)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRecipeIngredientQuantity(c.ingredient, QString::fromLatin1(c.scaleMode)),
                  QString::fromUtf8(c.expected));
}

}  // namespace
