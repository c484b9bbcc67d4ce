#pragma once
// The automatic backup of the run: the service the closing routine and the
// exit ask, and the settings the backup page edits.

#include "core/providers/app_context.h"
#include "infrastructure/services/backup/auto_backup_service.h"
#include "presentation/providers/backup/auto_backup_settings_notifier.h"

class AutoBackupSettingsDao;

extern const Provider<AutoBackupService> autoBackupServiceProvider;
extern const Provider<AutoBackupSettingsDao> autoBackupSettingsDaoProvider;
extern const Provider<AutoBackupSettingsNotifier> autoBackupSettingsProvider;
