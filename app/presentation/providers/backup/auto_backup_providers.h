#pragma once
// The automatic backup of the run: the service the closing routine and the
// exit ask, and the settings the backup page edits.

#include "core/providers/app_context.h"
#include "infrastructure/services/backup/auto_backup_service_provider.h"
#include "presentation/providers/backup/auto_backup_settings_notifier.h"

extern const Provider<AutoBackupSettingsNotifier> autoBackupSettingsProvider;
