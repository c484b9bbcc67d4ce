#pragma once
// The invoice-printing settings: automatic printing, paper, printer, the
// quantity dialog and credit sales.

#include "domain/models/billing_settings_model.h"

class BillingSettingsDao;

class BillingSettingsRepository {
public:
    explicit BillingSettingsRepository(BillingSettingsDao& dao) : _dao(dao) {}

    // The stored record; a fresh database stores and answers the defaults.
    BillingSettingsModel loadSettings();
    // Writes the printing columns only; the receipt design stays as stored.
    void saveSettings(const BillingSettingsModel& settings);

private:
    BillingSettingsDao& _dao;
};
