/*
 * Builds the settings notifier over the context's repository; its constructor already reads the
 * options, so no separate load() is needed.
 */
#include "presentation/providers/backup/auto_backup_providers.h"

#include "infrastructure/domain/repositories/backup/backup_repository_providers.h"

const Provider<AutoBackupSettingsNotifier> autoBackupSettingsProvider{
    "autoBackupSettingsProvider", [](AppContext& c) {
        return std::make_shared<AutoBackupSettingsNotifier>(c.read(autoBackupSettingsRepositoryProvider));
    }};
