#include "presentation/providers/customers/customer_providers.h"

#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"

const Provider<CustomerRepository> customerRepositoryProvider{
    "customerRepositoryProvider", [](AppContext& context) {
        auto repository = std::make_shared<CustomerRepository>(context.read(appDatabaseProvider).customerDao(),
                                                               context.read(clockProvider));
        // Nobody waits for it: a failure is only logged.
        try {
            repository->_insertDefaultClient();
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("No se pudo asegurar el cliente por defecto"), error);
        }
        return repository;
    }};

const Provider<CustomersNotifier> customersProvider{
    "customersProvider", [](AppContext& context) {
        auto notifier = std::make_shared<CustomersNotifier>(context.read(customerRepositoryProvider));
        notifier->refresh();
        return notifier;
    }};

const Provider<PaginatedCustomersNotifier> paginatedCustomersProvider{
    "paginatedCustomersProvider", [](AppContext& context) {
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
