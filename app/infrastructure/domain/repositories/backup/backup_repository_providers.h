#pragma once
// The backups' repositories over the run's database.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/backup/auto_backup_settings_repository.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include <memory>

extern const Provider<AutoBackupSettingsRepository> autoBackupSettingsRepositoryProvider;

// A new export and restore repository over the run's database, worker and
// clock; the caller gives it its file dialogs.
std::unique_ptr<BackupRepository> newBackupRepository(AppContext& providers);
