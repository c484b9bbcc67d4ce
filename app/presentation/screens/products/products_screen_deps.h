#pragma once
// What the catalogue page, its table, the categories and the product form
// reach of the container, each made when one of them first reads it. The
// production screens open the product form with these too.
//
//   ProductsScreenDeps deps = productsScreenDeps(context);
//   showProductModal(this, deps, std::move(args));

#include "core/providers/provider_handle.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <QString>
#include <functional>

class AuthNotifier;
class CategoriesNotifier;
class GeneralSettingsNotifier;
class ProductsNotifier;

struct ProductsScreenDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<ProductsNotifier> products;
    ProviderHandle<CategoriesNotifier> categories;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;

    // The form's save is gated by the administrator's key.
    SecurityDeps security;
};

ProductsScreenDeps productsScreenDeps(AppContext& context);
