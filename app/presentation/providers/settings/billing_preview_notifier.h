#pragma once
// The observable receipt design, saved whole with `save`. It publishes the
// record as given, though the stored automatic-printing flag, paper and
// printer stay those of the invoice-printing settings.

#include "infrastructure/domain/repositories/settings/billing_preview_repository.h"
#include "presentation/providers/settings/settings_record_notifier.h"

class BillingPreviewNotifier final : public SettingsRecordNotifier<BillingPreviewModel> {
public:
    // Loads the record at once.
    explicit BillingPreviewNotifier(BillingPreviewRepository& repository, LogFunction log = LogSink::current());
};
