#pragma once
// The production stores of the run: calibration, orders and recipes, each
// with its repository over the one database, its lists and its writer.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"
#include "infrastructure/domain/repositories/production/production_order_repository.h"
#include "infrastructure/domain/repositories/production/recipe_repository.h"
#include "presentation/providers/production/production_calibration_notifiers.h"
#include "presentation/providers/production/production_order_notifiers.h"
#include "presentation/providers/production/recipe_notifiers.h"

extern const Provider<ProductionCalibrationRepository> productionCalibrationRepositoryProvider;
extern const Provider<ActiveProductionCalibrationNotifier> activeProductionCalibrationProvider;
extern const Provider<ProductionCalibrationVersionsNotifier> productionCalibrationVersionsProvider;
extern const Provider<ProductionCalibrationNotifier> productionCalibrationNotifierProvider;

extern const Provider<ProductionOrderRepository> productionOrderRepositoryProvider;
extern const Provider<RecentProductionOrdersNotifier> recentProductionOrdersProvider;
extern const Provider<ProductionOrderNotifier> productionOrderNotifierProvider;

extern const Provider<RecipeRepository> recipeRepositoryProvider;
extern const Provider<RecipeListNotifier> recipesProvider;
extern const Provider<RecipeNotifier> recipeNotifierProvider;
