/*
 * Passes the invoice-printing settings to and from their data access, adding no check or
 * transaction here.
 */
#include "infrastructure/domain/repositories/settings/billing_settings_repository.h"

#include "infrastructure/database/daos/billing_settings_dao.h"

BillingSettingsModel BillingSettingsRepository::loadSettings() { return _dao.getSettingsModel(); }

void BillingSettingsRepository::saveSettings(const BillingSettingsModel& settings) { _dao.saveSettingsModel(settings); }
