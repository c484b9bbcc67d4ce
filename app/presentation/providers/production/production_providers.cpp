/*
 * Wires the production notifiers to their repositories through the context. Calibration versions,
 * orders and recipes follow the same shape: a list provider over the repository, and a writer
 * provider that receives both the repository and that list. The active calibration stands alone
 * because it follows its table without a writer's help.
 */
#include "presentation/providers/production/production_providers.h"

const Provider<ActiveProductionCalibrationNotifier> activeProductionCalibrationProvider{
    "activeProductionCalibrationProvider", [](AppContext& context) {
        return std::make_shared<ActiveProductionCalibrationNotifier>(
            context.read(productionCalibrationRepositoryProvider));
    }};

const Provider<ProductionCalibrationVersionsNotifier> productionCalibrationVersionsProvider{
    "productionCalibrationVersionsProvider", [](AppContext& context) {
        return std::make_shared<ProductionCalibrationVersionsNotifier>(
            context.read(productionCalibrationRepositoryProvider));
    }};

const Provider<ProductionCalibrationNotifier> productionCalibrationNotifierProvider{
    "productionCalibrationNotifierProvider", [](AppContext& context) {
        // The list must come from its provider: a separately built one would be refreshed after
        // writes while the screens kept watching another.
        return std::make_shared<ProductionCalibrationNotifier>(context.read(productionCalibrationRepositoryProvider),
                                                               context.read(productionCalibrationVersionsProvider));
    }};

const Provider<RecentProductionOrdersNotifier> recentProductionOrdersProvider{
    "recentProductionOrdersProvider", [](AppContext& context) {
        // The notifier keeps a reference to the repository, so the repository has to outlive it.
        return std::make_shared<RecentProductionOrdersNotifier>(context.read(productionOrderRepositoryProvider));
    }};

const Provider<ProductionOrderNotifier> productionOrderNotifierProvider{
    "productionOrderNotifierProvider", [](AppContext& context) {
        // Reading the writer also reads the list it refreshes, so the list exists even if no
        // screen has asked for it.
        return std::make_shared<ProductionOrderNotifier>(context.read(productionOrderRepositoryProvider),
                                                         context.read(recentProductionOrdersProvider));
    }};

const Provider<RecipeListNotifier> recipesProvider{
    "recipesProvider",
    [](AppContext& context) { return std::make_shared<RecipeListNotifier>(context.read(recipeRepositoryProvider)); }};

const Provider<RecipeNotifier> recipeNotifierProvider{
    "recipeNotifierProvider", [](AppContext& context) {
        // The list is passed as the second argument so that a save or delete can invalidate what
        // recipesProvider shows.
        return std::make_shared<RecipeNotifier>(context.read(recipeRepositoryProvider), context.read(recipesProvider));
    }};
