#pragma once
// Reads and writes the printing part of the billing_settings row.

#include "domain/models/billing_settings_model.h"
#include "infrastructure/database/daos/dao_base.h"

class BillingSettingsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The stored settings; on an empty table the defaults are stored first.
    BillingSettingsModel getSettingsModel();
    // Writes the printing columns only; the receipt design stays as stored.
    void saveSettingsModel(const BillingSettingsModel& model);
};
