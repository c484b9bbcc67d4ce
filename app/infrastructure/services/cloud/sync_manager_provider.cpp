/*
 * Builds the uploader from the context's database and cloud sync service, leaving preferences and
 * log to the constructor's defaults.
 */
#include "infrastructure/services/cloud/sync_manager_provider.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"

const Provider<SyncManager> syncManagerProvider{
    "syncManagerProvider", [](AppContext& context) {
        return std::make_shared<SyncManager>(context.read(appDatabaseProvider), context.read(cloudSyncServiceProvider));
    }};
