#pragma once
// Reads and writes the closing_settings_table row: how the closing report is
// printed, what it shows and whether it is e-mailed.

#include "domain/models/closing_preview_model.h"

class AppDatabase;

class ClosingSettingsDao {
public:
    explicit ClosingSettingsDao(AppDatabase& db) : _db(db) {}

    // The stored settings; on an empty table the defaults are stored first.
    ClosingPreviewModel getSettings();
    // Writes every column but the id.
    void saveSettings(const ClosingPreviewModel& model);

private:
    AppDatabase& _db;
};
