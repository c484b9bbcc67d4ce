#include "presentation/providers/backup/backup_provider.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/database/database_worker_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"

std::unique_ptr<BackupProvider> BackupProvider::create(AppContext& providers) {
    return std::make_unique<BackupProvider>(std::make_unique<BackupRepository>(
        providers.read(appDatabaseProvider), providers.read(databaseWorkerProvider), providers.read(clockProvider)));
}
