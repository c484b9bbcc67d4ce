#pragma once
// The automatic backup of the run, which the closing routine and the exit ask.

#include "core/providers/app_context.h"
#include "infrastructure/services/backup/auto_backup_service.h"

extern const Provider<AutoBackupService> autoBackupServiceProvider;
