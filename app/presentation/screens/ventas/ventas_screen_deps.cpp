/*
 * Builds the bundle of dependencies that the sales screen and its widgets share, all bound to one
 * AppContext. Most entries pair that context with a provider, and the screen reaches the object
 * behind them through get(). The last three are callbacks for work that needs the context itself,
 * so the widgets can ask for it without knowing the context.
 */
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/cloud_business_id.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/customers/customer_modal.h"

// The context must outlive the returned bundle and every copy of it, since the callbacks hold it
// by reference; VentasScreen keeps such a copy as a member.
VentasScreenDeps ventasScreenDeps(AppContext& context) {
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // a new entry goes in at its declared place, not simply at the end.
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .auth = {context, authProvider},
        .authRepository = {context, authRepositoryProvider},
        .saleUnlock = {context, saleUnlockProvider},
        .generalSettings = {context, generalSettingsProvider},
        .billingSettings = {context, billingSettingsProvider},
        .billingPreview = {context, billingPreviewProvider},
        .products = {context, productsProvider},
        .searchQuery = {context, searchQueryProvider},
        .cart = {context, cartProvider},
        .cartTotal = {context, cartTotalProvider},
        .selectedCustomer = {context, selectedCustomerProvider},
        .topMessage = {context, topMessageProvider},
        .nextInvoiceNumber = {context, nextInvoiceNumberStreamProvider},
        .lastChange = {context, lastChangeProvider},
        .paymentMethods = {context, paymentMethodProvider},
        .paginatedCustomers = {context, paginatedCustomersProvider},
        .saleRecorder = {context, saleRecorderProvider},
        .invoices = {context, invoiceProvider},
        .invoiceRepository = {context, invoiceRepositoryProvider},
        .invoiceItemRepository = {context, invoiceItemRepositoryProvider},
        .cloudSync = {context, cloudSyncServiceProvider},
        .cloudBusinessId =
            [&context](const GeneralSettingsModel& settings) { return ensureCloudBusinessId(context, settings); },
        .openCustomerForm =
            [&context](QWidget* at, std::function<void(const CustomerModel&)> saved) {
                // The customer form's own dependencies are built on each opening, from the same
                // context.
                showCustomerModal(at, customersScreenDeps(context), std::move(saved));
            },
        .addCustomer = [&context](const CustomerModel& customer) { return addCustomerProvider(context, customer); },
    };
}
