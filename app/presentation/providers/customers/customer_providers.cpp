/*
 * Creates the two customer notifiers over one shared repository and binds each write to its
 * repository call. The writes change the repository alone and notify neither list, so a caller
 * refreshes the lists it shows after a write.
 */
#include "presentation/providers/customers/customer_providers.h"

const Provider<CustomersNotifier> customersProvider{
    "customersProvider", [](AppContext& context) {
        auto notifier = std::make_shared<CustomersNotifier>(context.read(customerRepositoryProvider));
        // The constructor reads nothing, so the first read is asked for here, before anyone
        // receives the notifier.
        notifier->refresh();
        return notifier;
    }};

const Provider<PaginatedCustomersNotifier> paginatedCustomersProvider{
    "paginatedCustomersProvider", [](AppContext& context) {
        // No load is needed here: the constructor queues the first page itself.
        return std::make_shared<PaginatedCustomersNotifier>(context.read(customerRepositoryProvider));
    }};

const CustomerWrite<CustomerModel, qint64> addCustomerProvider{
    "addCustomerProvider",
    [](CustomerRepository& repository, const CustomerModel& customer) { return repository.addClient(customer); }};

const CustomerWrite<CustomerModel, bool> updateCustomerProvider{
    "updateCustomerProvider",
    [](CustomerRepository& repository, const CustomerModel& customer) { return repository.updateClient(customer); }};

const CustomerWrite<qint64, int> deleteCustomerProvider{
    "deleteCustomerProvider",
    [](CustomerRepository& repository, const qint64& id) { return repository.deleteClient(id); }};
