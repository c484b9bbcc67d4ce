/*
 * Builds the backup repositories from other providers in the AppContext: the settings one as a
 * shared object behind a provider, the export and restore one anew on each call.
 */
#include "infrastructure/domain/repositories/backup/backup_repository_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/backup_dao_providers.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<AutoBackupSettingsRepository> autoBackupSettingsRepositoryProvider{
    "autoBackupSettingsRepositoryProvider", [](AppContext& c) {
        return std::make_shared<AutoBackupSettingsRepository>(c.read(autoBackupSettingsDaoProvider));
    }};

std::unique_ptr<BackupRepository> newBackupRepository(AppContext& providers) {
    // No file factory is passed, so the constructor's default applies and backups are written with
    // owner-only access.
    return std::make_unique<BackupRepository>(providers.read(appDatabaseProvider),
                                              providers.read(databaseWorkerProvider), providers.read(clockProvider));
}
