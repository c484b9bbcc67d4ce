/*
 * Builds the receivables repository from the context's database and worker, both kept by
 * reference, so they must outlive it.
 */
#include "infrastructure/domain/repositories/receivables/receivables_repository_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<ReceivablesRepository> receivablesRepositoryProvider{
    "receivablesRepositoryProvider", [](AppContext& c) {
        return std::make_shared<ReceivablesRepository>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider));
    }};
