/*
 * Builds the lifecycle over the context's database, with a function that looks up the worker only
 * when called.
 */
#include "infrastructure/services/database/database_lifecycle_provider.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<DatabaseLifecycle> databaseLifecycleProvider{
    "databaseLifecycleProvider", [](AppContext& c) {
        // The function keeps this pointer, so the context must outlive the lifecycle.
        AppContext* providers = &c;
        return std::make_shared<DatabaseLifecycle>(c.read(appDatabaseProvider), [providers]() -> DatabaseWorker& {
            return providers->read(databaseWorkerProvider);
        });
    }};
