#pragma once
// What the production home, its orders, recipes, calibration editor and
// history reach of the container, each made when one of them first reads it.
//
//   ProductionScreenDeps deps = productionScreenDeps(context);
//   connect(&deps.activeCalibration.get(), &NotifierBase::changed, ...);

#include "core/providers/provider_handle.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/screens/products/products_screen_deps.h"

#include <functional>

class ActiveProductionCalibrationNotifier;
class AuthNotifier;
class BillingSettingsNotifier;
class Clock;
class ProductionCalibrationNotifier;
class ProductionCalibrationRepository;
class ProductionOrderNotifier;
class ProductionOrderRepository;
class ProductsNotifier;
class RecentProductionOrdersNotifier;
class RecipeListNotifier;
class RecipeNotifier;
struct PrintOutputs;
namespace platform {
class FileDialogs;
}

struct ProductionScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<ProductsNotifier> products;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<platform::FileDialogs> fileDialogs;
    // The slot through which the calibration editor holds back the sidebar.
    ProviderHandle<UnsavedChangesGuard> unsavedChangesGuard;
    ProviderHandle<ActiveProductionCalibrationNotifier> activeCalibration;
    ProviderHandle<ProductionCalibrationNotifier> calibrationWriter;
    ProviderHandle<ProductionCalibrationRepository> calibrationRepository;
    ProviderHandle<RecentProductionOrdersNotifier> recentOrders;
    ProviderHandle<ProductionOrderNotifier> orderWriter;
    ProviderHandle<ProductionOrderRepository> orderRepository;
    ProviderHandle<RecipeListNotifier> recipes;
    ProviderHandle<RecipeNotifier> recipeWriter;

    // The printing services of the run, for the tickets.
    std::function<PrintOutputs()> printOutputs;
    // The product form, for a product the catalogue lacks yet.
    ProductsScreenDeps catalogue;
};

ProductionScreenDeps productionScreenDeps(AppContext& context);
