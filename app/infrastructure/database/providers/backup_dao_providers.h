#pragma once
// The automatic backup options' data access of the run. Only the repository
// reads it; the layers above go through the repository.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"

extern const Provider<AutoBackupSettingsDao> autoBackupSettingsDaoProvider;
