#pragma once
// The observable cash-closing report settings, saved whole with `save`.

#include "infrastructure/domain/repositories/settings/closing_settings_repository.h"
#include "presentation/providers/settings/settings_record_notifier.h"

class ClosingSettingsNotifier final : public SettingsRecordNotifier<ClosingPreviewModel> {
public:
    // Loads the record at once.
    explicit ClosingSettingsNotifier(ClosingSettingsRepository& repository, LogFunction log = LogSink::current());
};
