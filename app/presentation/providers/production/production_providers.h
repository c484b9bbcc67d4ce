#pragma once
// The production state of the run: calibration, orders and recipes, each
// with its lists and its writer over its repository.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/production/production_repository_providers.h"
#include "presentation/providers/production/production_calibration_notifiers.h"
#include "presentation/providers/production/production_order_notifiers.h"
#include "presentation/providers/production/recipe_notifiers.h"

extern const Provider<ActiveProductionCalibrationNotifier> activeProductionCalibrationProvider;
extern const Provider<ProductionCalibrationVersionsNotifier> productionCalibrationVersionsProvider;
extern const Provider<ProductionCalibrationNotifier> productionCalibrationNotifierProvider;

extern const Provider<RecentProductionOrdersNotifier> recentProductionOrdersProvider;
extern const Provider<ProductionOrderNotifier> productionOrderNotifierProvider;

extern const Provider<RecipeListNotifier> recipesProvider;
extern const Provider<RecipeNotifier> recipeNotifierProvider;
