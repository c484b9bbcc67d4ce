// What production reads from outside: a calibration file picked for import
// and the JSON columns of recipes and order lines, which a restored backup
// may have filled with anything.

#include "domain/production/sub_product_breakdown.h"
#include "fuzz_support.h"
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"
#include "infrastructure/domain/repositories/production/recipe_repository.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytes(data, size);
    try {
        if (const auto object = calibrationFileObject(bytes))
            if (!object->is_object()) __builtin_trap();
    } catch (const CalibrationFileError&) {}
    const QString text = QString::fromUtf8(bytes);
    try {
        // What was read is written again in the stored form and reads back the same.
        const QList<RecipeIngredient> ingredients = parseRecipeIngredients(text);
        if (parseRecipeIngredients(recipeIngredientsJson(ingredients)) != ingredients) __builtin_trap();
    } catch (const std::exception&) {}
    try {
        const QStringList steps = parseRecipeInstructions(text);
        if (parseRecipeInstructions(recipeInstructionsJson(steps)) != steps) __builtin_trap();
    } catch (const std::exception&) {}
    try {
        (void)parseSubProductBreakdown(text);
    } catch (const std::exception&) {}
    try {
        (void)calibrationExportJson(text);
    } catch (const std::exception&) {}
    return 0;
}
