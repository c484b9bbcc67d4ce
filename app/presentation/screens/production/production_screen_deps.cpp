/*
 * Gathers what the production screens need from the application context into one struct. Most
 * fields pair the context with a provider; the print outputs are a callback that asks for them
 * anew at each call, and the catalogue is filled by the products screen's own function.
 */
#include "presentation/screens/production/production_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

// The callback keeps a reference to the context, so the context must outlive every copy of the
// struct.
ProductionScreenDeps productionScreenDeps(AppContext& context) {
    // Designated initializers must follow the order in which the struct declares its fields; a new
    // field goes in the same place in both.
    return {
        .clock = {context, clockProvider},
        .auth = {context, authProvider},
        .products = {context, productsProvider},
        .billingSettings = {context, billingSettingsProvider},
        .fileDialogs = {context, fileDialogsProvider},
        .unsavedChangesGuard = {context, unsavedChangesGuardProvider},
        .activeCalibration = {context, activeProductionCalibrationProvider},
        .calibrationWriter = {context, productionCalibrationNotifierProvider},
        .calibrationRepository = {context, productionCalibrationRepositoryProvider},
        .recentOrders = {context, recentProductionOrdersProvider},
        .orderWriter = {context, productionOrderNotifierProvider},
        .orderRepository = {context, productionOrderRepositoryProvider},
        .recipes = {context, recipesProvider},
        .recipeWriter = {context, recipeNotifierProvider},
        .printOutputs = [&context] { return PrintOutputs::of(context); },
        .catalogue = productsScreenDeps(context),
    };
}
