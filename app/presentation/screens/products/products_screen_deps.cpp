/*
 * Pairs the one context with the provider of each notifier and adds the security bundle made from
 * it, listed in the struct's field order because designated initialisers require that.
 */
#include "presentation/screens/products/products_screen_deps.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"

ProductsScreenDeps productsScreenDeps(AppContext& context) {
    return {
        .auth = {context, authProvider},
        .products = {context, productsProvider},
        .categories = {context, categoriesProvider},
        .generalSettings = {context, generalSettingsProvider},
        .security = securityDeps(context),
    };
}
