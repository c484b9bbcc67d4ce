/*
 * Builds the folder backup from the database, worker and clock of the context and offers it under
 * its abstract type; the constructor's default supplies the log.
 */
#include "infrastructure/services/backup/auto_backup_service_provider.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<AutoBackupService> autoBackupServiceProvider{
    "autoBackupServiceProvider", [](AppContext& c) {
        return std::make_shared<FolderAutoBackupService>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider),
                                                         c.read(clockProvider));
    }};
