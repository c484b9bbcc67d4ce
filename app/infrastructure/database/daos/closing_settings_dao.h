#pragma once
// Reads and writes the closing_settings_table row: how the closing report is
// printed, what it shows and whether it is e-mailed.

#include "domain/models/closing_preview_model.h"
#include "infrastructure/database/daos/dao_base.h"

class ClosingSettingsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The stored settings; on an empty table the defaults are stored first.
    ClosingPreviewModel getSettings();
    // Writes every column but the id.
    void saveSettings(const ClosingPreviewModel& model);
};
