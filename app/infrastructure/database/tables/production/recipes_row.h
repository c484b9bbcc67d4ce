/*
 * Describes the recipe columns and builds their row type and change set, with name, type,
 * ingredients and instructions required.
 */
#pragma once
// Printable bakery recipes, linked to a product or to a mass type.

#include "infrastructure/database/schema/row_types.h"

// Both links are optional and the schema does not demand that one be set. Only product_id is
// checked: a NULL passes, any other value must match a product, and a product in use by a recipe
// cannot be deleted. version and updated_at have defaults for new rows, but nothing in this list
// advances them on an update.
#define RECIPES_COLUMNS(C)                                                      \
    C(qint64, id, "id", autoIncrementKey())                                     \
    C(QString, name, "name", spec())                                            \
    C(QString, type, "type", spec())                                            \
    C(Opt<qint64>, productId, "product_id", spec().references("products (id)")) \
    C(Opt<QString>, massTypeId, "mass_type_id", spec())                         \
    C(QString, ingredientsJson, "ingredients_json", spec())                     \
    C(QString, instructionsJson, "instructions_json", spec())                   \
    C(QString, scaleMode, "scale_mode", spec().defaultsTo("personalizada"))     \
    C(Opt<QString>, temperature, "temperature", spec())                         \
    C(Opt<qint64>, timeMinutes, "time_minutes", spec())                         \
    C(Opt<QString>, observations, "observations", spec())                       \
    C(qint64, version, "version", spec().defaultsTo(1))                         \
    C(QDateTime, createdAt, "created_at", spec().defaultsToToday())             \
    C(QDateTime, updatedAt, "updated_at", spec().defaultsToToday())

// Neither link is a parameter, so the caller sets productId or massTypeId on the returned change
// set. Otherwise the recipe is stored with no link at all.
TOLVANO_ROW_TYPES(
    RecipeRow, RecipesCompanion, RECIPES_COLUMNS,
    static RecipesCompanion insert(QString name, QString type, QString ingredientsJson, QString instructionsJson) {
        RecipesCompanion values;
        values.name = std::move(name);
        values.type = std::move(type);
        values.ingredientsJson = std::move(ingredientsJson);
        values.instructionsJson = std::move(instructionsJson);
        return values;
    })
