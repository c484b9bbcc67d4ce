/*
 * Passes the closing report settings to and from their data access, adding no check here.
 */
#include "infrastructure/domain/repositories/settings/closing_settings_repository.h"

#include "infrastructure/database/daos/closing_settings_dao.h"

ClosingPreviewModel ClosingSettingsRepository::loadSettings() { return _dao.getSettings(); }

void ClosingSettingsRepository::saveSettings(const ClosingPreviewModel& settings) { _dao.saveSettings(settings); }
