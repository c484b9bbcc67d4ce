#pragma once
// The observable invoice-printing settings. Callers change an option by
// saving a copy of the published record; the answer says whether it was stored.

#include "infrastructure/domain/repositories/settings/billing_settings_repository.h"
#include "presentation/providers/settings/settings_record_notifier.h"

class BillingSettingsNotifier final : public SettingsRecordNotifier<BillingSettingsModel> {
public:
    // Loads the record at once.
    explicit BillingSettingsNotifier(BillingSettingsRepository& repository, LogFunction log = LogSink::current());

    Result<void> saveSettings(const BillingSettingsModel& settings) { return save(settings); }
};
