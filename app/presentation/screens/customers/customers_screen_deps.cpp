/*
 * Binds the customer page and form to the application's container: handles for the shared objects
 * and functions for the writes.
 */
#include "presentation/screens/customers/customers_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/customers/customer_providers.h"

// The functions capture `context` by reference, so it must outlive each copy of the result,
// including copies held by an open form.
CustomersScreenDeps customersScreenDeps(AppContext& context) {
    return {
        .clock = {context, clockProvider},
        .auth = {context, authProvider},
        .customers = {context, customersProvider},
        .addCustomer = [&context](const CustomerModel& customer) { return addCustomerProvider(context, customer); },
        .updateCustomer =
            [&context](const CustomerModel& customer) { return updateCustomerProvider(context, customer); },
        .deleteCustomer = [&context](qint64 customerId) { return deleteCustomerProvider(context, customerId); },
        .security = securityDeps(context),
    };
}
