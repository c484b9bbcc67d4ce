#pragma once
// The cash-closing report settings: printing, what the report shows and
// whether it is e-mailed.

#include "domain/models/closing_preview_model.h"

class ClosingSettingsDao;

class ClosingSettingsRepository {
public:
    explicit ClosingSettingsRepository(ClosingSettingsDao& dao) : _dao(dao) {}

    // The stored record; a fresh database stores and answers the defaults.
    ClosingPreviewModel loadSettings();
    void saveSettings(const ClosingPreviewModel& settings);

private:
    ClosingSettingsDao& _dao;
};
