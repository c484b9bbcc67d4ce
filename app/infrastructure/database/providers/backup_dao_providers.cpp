/*
 * Builds the automatic backup options' data access object over the database object read from
 * appDatabaseProvider.
 */
#include "infrastructure/database/providers/backup_dao_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<AutoBackupSettingsDao> autoBackupSettingsDaoProvider{
    "autoBackupSettingsDaoProvider",
    [](AppContext& c) { return std::make_shared<AutoBackupSettingsDao>(c.read(appDatabaseProvider)); }};
