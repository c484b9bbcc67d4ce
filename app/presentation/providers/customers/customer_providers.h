#pragma once
// The customers for the whole run: the full list of the customers screen,
// the paged source of the dialogs that pick a customer, and the writes on the
// repository (which makes sure the default customer exists).
//
//   const qint64 id = addCustomerProvider(context, customer);  // throws what the database refused
//   context.read(customersProvider).refresh();

#include "core/providers/app_context.h"
#include "domain/models/customer_model.h"
#include "infrastructure/domain/repositories/customers/customer_repository_providers.h"
#include "presentation/providers/customers/customers_notifier.h"
#include "presentation/providers/customers/paginated_customers_notifier.h"

#include <functional>

// Read when first asked for; again only on `refresh`.
extern const Provider<CustomersNotifier> customersProvider;
extern const Provider<PaginatedCustomersNotifier> paginatedCustomersProvider;

// A write on the repository, keyed by what it writes; failures reach the caller.
template <class Key, class Result>
struct CustomerWrite {
    const char* name;
    std::function<Result(CustomerRepository&, const Key&)> run;

    Result operator()(AppContext& context, const Key& key) const {
        return run(context.read(customerRepositoryProvider), key);
    }
};

// The new row id.
extern const CustomerWrite<CustomerModel, qint64> addCustomerProvider;
// True when a row was replaced.
extern const CustomerWrite<CustomerModel, bool> updateCustomerProvider;
// Rows deleted; 0 for the default customer.
extern const CustomerWrite<qint64, int> deleteCustomerProvider;
