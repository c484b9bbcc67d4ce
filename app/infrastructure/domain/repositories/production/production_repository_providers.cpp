/*
 * Tells the app context how to build the production repositories from the database, clock and
 * worker it holds. The repositories keep references to these, so what the context returns has to
 * outlive them.
 */
#include "infrastructure/domain/repositories/production/production_repository_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<ProductionCalibrationRepository> productionCalibrationRepositoryProvider{
    "productionCalibrationRepositoryProvider", [](AppContext& context) {
        return std::make_shared<ProductionCalibrationRepository>(context.read(appDatabaseProvider),
                                                                 context.read(clockProvider));
    }};

const Provider<ProductionOrderRepository> productionOrderRepositoryProvider{
    "productionOrderRepositoryProvider", [](AppContext& context) {
        // The worker is passed by address because the constructor accepts null; given one here,
        // the history export takes its worker branch.
        return std::make_shared<ProductionOrderRepository>(
            context.read(appDatabaseProvider), context.read(clockProvider), &context.read(databaseWorkerProvider));
    }};

const Provider<RecipeRepository> recipeRepositoryProvider{
    "recipeRepositoryProvider",
    [](AppContext& context) { return std::make_shared<RecipeRepository>(context.read(appDatabaseProvider)); }};
