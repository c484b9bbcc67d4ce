#pragma once
// What the counter reaches of the container: the sale being prepared, the
// catalogue and its search, the session and its unlock, the settings that
// shape a sale and its receipt, and what stores, uploads and prints it. The
// screen, its widgets and its dialogs take this; each object is still made
// when one of them first reads it.
//
//   VentasScreenDeps deps = ventasScreenDeps(context);
//   deps.cart->addProduct(product);

#include "core/providers/provider_handle.h"
#include "core/state/state_notifier.h"
#include "domain/models/customer_model.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class AuthNotifier;
class AuthRepository;
class BillingPreviewNotifier;
class BillingSettingsNotifier;
class CartNotifier;
class CartTotalNotifier;
class Clock;
class CloudSyncService;
class GeneralSettingsNotifier;
struct GeneralSettingsModel;
class InvoiceItemRepository;
class InvoiceNotifier;
class InvoiceRepository;
class LastChangeNotifier;
class NextInvoiceNumberNotifier;
class PaginatedCustomersNotifier;
class PaymentMethodNotifier;
class ProductsNotifier;
class SaleRecorder;
class SaleUnlockNotifier;
class Timers;
class TopMessageNotifier;
class QWidget;

struct VentasScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<AuthRepository> authRepository;
    ProviderHandle<SaleUnlockNotifier> saleUnlock;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<BillingPreviewNotifier> billingPreview;
    ProviderHandle<ProductsNotifier> products;
    ProviderHandle<StateHolder<QString>> searchQuery;
    ProviderHandle<CartNotifier> cart;
    ProviderHandle<CartTotalNotifier> cartTotal;
    ProviderHandle<StateHolder<std::optional<CustomerModel>>> selectedCustomer;
    ProviderHandle<TopMessageNotifier> topMessage;
    ProviderHandle<NextInvoiceNumberNotifier> nextInvoiceNumber;
    ProviderHandle<LastChangeNotifier> lastChange;
    ProviderHandle<PaymentMethodNotifier> paymentMethods;
    ProviderHandle<PaginatedCustomersNotifier> paginatedCustomers;
    ProviderHandle<SaleRecorder> saleRecorder;
    ProviderHandle<InvoiceNotifier> invoices;
    ProviderHandle<InvoiceRepository> invoiceRepository;
    ProviderHandle<InvoiceItemRepository> invoiceItemRepository;
    ProviderHandle<CloudSyncService> cloudSync;

    // The shop's cloud id, made and stored on first need; none while the
    // cloud is off.
    std::function<std::optional<QString>(const GeneralSettingsModel& settings)> cloudBusinessId;
    // The new-customer form over `context`; `saved` gets the customer the
    // form accepted, which the caller stores.
    std::function<void(QWidget* context, std::function<void(const CustomerModel&)> saved)> openCustomerForm;
    // Stores a new customer and gives its id; throws what the database refused.
    std::function<qint64(const CustomerModel& customer)> addCustomer;
};

VentasScreenDeps ventasScreenDeps(AppContext& context);
