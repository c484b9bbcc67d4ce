#pragma once
// The general settings: the row of general_settings_table whose id is 1.

#include "domain/models/general_settings_model.h"
#include "infrastructure/database/daos/dao_base.h"

class GeneralSettingsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Inserts row 1, every column given explicitly, when it is missing.
    void ensureInitialized();
    // Row 1 as a model; throws when the row is missing.
    GeneralSettingsModel getSettings();
    // Rewrites all 29 columns of the model's row.
    void updateSettings(const GeneralSettingsModel& settings);
    // Writes is_closing_in_process of row 1 only.
    void setClosingProcessStatus(bool inProcess);
};
