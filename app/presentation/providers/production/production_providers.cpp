#include "presentation/providers/production/production_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"

const Provider<ProductionCalibrationRepository> productionCalibrationRepositoryProvider{
    "productionCalibrationRepositoryProvider", [](AppContext& context) {
        return std::make_shared<ProductionCalibrationRepository>(
            context.read(appDatabaseProvider), context.read(fileDialogsProvider), context.read(clockProvider));
    }};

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
        return std::make_shared<ProductionCalibrationNotifier>(context.read(productionCalibrationRepositoryProvider),
                                                               context.read(productionCalibrationVersionsProvider));
    }};

const Provider<ProductionOrderRepository> productionOrderRepositoryProvider{
    "productionOrderRepositoryProvider", [](AppContext& context) {
        return std::make_shared<ProductionOrderRepository>(
            context.read(appDatabaseProvider), context.read(fileDialogsProvider), context.read(clockProvider),
            &context.read(databaseWorkerProvider));
    }};

const Provider<RecentProductionOrdersNotifier> recentProductionOrdersProvider{
    "recentProductionOrdersProvider", [](AppContext& context) {
        return std::make_shared<RecentProductionOrdersNotifier>(context.read(productionOrderRepositoryProvider));
    }};

const Provider<ProductionOrderNotifier> productionOrderNotifierProvider{
    "productionOrderNotifierProvider", [](AppContext& context) {
        return std::make_shared<ProductionOrderNotifier>(context.read(productionOrderRepositoryProvider),
                                                         context.read(recentProductionOrdersProvider));
    }};

const Provider<RecipeRepository> recipeRepositoryProvider{
    "recipeRepositoryProvider",
    [](AppContext& context) { return std::make_shared<RecipeRepository>(context.read(appDatabaseProvider)); }};

const Provider<RecipeListNotifier> recipesProvider{
    "recipesProvider",
    [](AppContext& context) { return std::make_shared<RecipeListNotifier>(context.read(recipeRepositoryProvider)); }};

const Provider<RecipeNotifier> recipeNotifierProvider{
    "recipeNotifierProvider", [](AppContext& context) {
        return std::make_shared<RecipeNotifier>(context.read(recipeRepositoryProvider), context.read(recipesProvider));
    }};
