/*
 * Defines how the objects behind a sale are made, each from what it reads out of the context.
 */
#include "presentation/providers/sales/checkout_providers.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"

const Provider<CartNotifier> cartProvider{"cartProvider", [](AppContext&) { return std::make_shared<CartNotifier>(); }};

// Reads the cart through its provider, so the total listens to the very cart the sales code
// changes.
const Provider<CartTotalNotifier> cartTotalProvider{
    "cartTotalProvider", [](AppContext& c) { return std::make_shared<CartTotalNotifier>(c.read(cartProvider)); }};

// Starts without a customer, which stands for the default one.
const Provider<StateHolder<std::optional<CustomerModel>>> selectedCustomerProvider{
    "selectedCustomerProvider",
    [](AppContext&) { return std::make_shared<StateHolder<std::optional<CustomerModel>>>(std::nullopt); }};

const Provider<TopMessageNotifier> topMessageProvider{
    "topMessageProvider", [](AppContext& c) { return std::make_shared<TopMessageNotifier>(c.read(timersProvider)); }};

const Provider<SaleUnlockNotifier> saleUnlockProvider{
    "saleUnlockProvider", [](AppContext& c) { return std::make_shared<SaleUnlockNotifier>(c.read(authProvider)); }};

// Receives the whole context rather than single objects, so its dependencies don't show here.
const Provider<SaleRecorder> saleRecorderProvider{"saleRecorderProvider",
                                                  [](AppContext& c) { return std::make_shared<SaleRecorder>(c); }};
