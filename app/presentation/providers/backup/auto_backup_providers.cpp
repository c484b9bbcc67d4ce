#include "presentation/providers/backup/auto_backup_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<AutoBackupService> autoBackupServiceProvider{
    "autoBackupServiceProvider", [](AppContext& c) {
        return std::make_shared<FolderAutoBackupService>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider),
                                                         c.read(clockProvider));
    }};

const Provider<AutoBackupSettingsDao> autoBackupSettingsDaoProvider{
    "autoBackupSettingsDaoProvider",
    [](AppContext& c) { return std::make_shared<AutoBackupSettingsDao>(c.read(appDatabaseProvider)); }};

const Provider<AutoBackupSettingsNotifier> autoBackupSettingsProvider{
    "autoBackupSettingsProvider",
    [](AppContext& c) { return std::make_shared<AutoBackupSettingsNotifier>(c.read(autoBackupSettingsDaoProvider)); }};
