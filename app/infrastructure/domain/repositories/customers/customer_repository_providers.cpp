/*
 * Builds the customers' repository from the database's customer DAO and the run's clock, and asks
 * it to insert the default customer before handing it out. The insert runs inside the factory, so
 * the read that creates the repository also waits for it.
 */
#include "infrastructure/domain/repositories/customers/customer_repository_providers.h"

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
            repository->insertDefaultClient();
        } catch (const std::exception& error) {
            // The exception ends here, so the repository is returned even when the default
            // customer could not be ensured.
            LogSink::log(QStringLiteral("No se pudo asegurar el cliente por defecto"), error);
        }
        return repository;
    }};
