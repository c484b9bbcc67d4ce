#include "presentation/providers/receivables/receivables_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<ReceivablesRepository> receivablesRepositoryProvider{
    "receivablesRepositoryProvider", [](AppContext& c) {
        return std::make_shared<ReceivablesRepository>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider));
    }};

const Provider<ReceivablesNotifier> receivablesProvider{"receivablesProvider", [](AppContext& c) {
                                                            return std::make_shared<ReceivablesNotifier>(
                                                                c.read(receivablesRepositoryProvider),
                                                                c.read(appDatabaseProvider).connection().bus());
                                                        }};
