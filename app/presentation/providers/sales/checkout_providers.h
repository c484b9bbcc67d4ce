#pragma once
// The state of the sale being prepared for the whole run: the cart and its
// total, the chosen customer, the top bar's message, the administrator's
// unlock of selling for one visit of the sales screen, and what stores a sale.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"
#include "domain/models/customer_model.h"
#include "infrastructure/domain/repositories/sales/sales_repository_providers.h"
#include "presentation/providers/sales/cart_notifier.h"
#include "presentation/providers/sales/sale_permission.h"
#include "presentation/providers/sales/sale_recorder.h"
#include "presentation/providers/sales/top_message_notifier.h"

#include <optional>

extern const Provider<CartNotifier> cartProvider;
extern const Provider<CartTotalNotifier> cartTotalProvider;
// None, or the customer with id 1, means the default customer.
extern const Provider<StateHolder<std::optional<CustomerModel>>> selectedCustomerProvider;
extern const Provider<TopMessageNotifier> topMessageProvider;
extern const Provider<SaleUnlockNotifier> saleUnlockProvider;

extern const Provider<SaleRecorder> saleRecorderProvider;
