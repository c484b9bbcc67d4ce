#pragma once
// Reads and writes the printing part of the billing_settings row.

#include "domain/models/billing_settings_model.h"

class AppDatabase;

class BillingSettingsDao {
public:
    explicit BillingSettingsDao(AppDatabase& db) : _db(db) {}

    // The stored settings; on an empty table the defaults are stored first.
    BillingSettingsModel getSettingsModel();
    // Writes the printing columns only; the receipt design stays as stored.
    void saveSettingsModel(const BillingSettingsModel& model);

private:
    AppDatabase& _db;
};
