#pragma once
// The production stores of the run, each over the one database: calibration
// versions, orders (their history export read on the worker) and recipes.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"
#include "infrastructure/domain/repositories/production/production_order_repository.h"
#include "infrastructure/domain/repositories/production/recipe_repository.h"

extern const Provider<ProductionCalibrationRepository> productionCalibrationRepositoryProvider;
extern const Provider<ProductionOrderRepository> productionOrderRepositoryProvider;
extern const Provider<RecipeRepository> recipeRepositoryProvider;
