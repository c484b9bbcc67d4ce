#pragma once
// The observable receipt design, saved whole with `save`. The automatic-
// printing flag, paper and printer it carries are those of the invoice-
// printing settings: it publishes them as that notifier holds them, and
// follows each change there, so every reader of the design prints on the
// paper and printer chosen last.

#include "infrastructure/domain/repositories/settings/billing_preview_repository.h"
#include "presentation/providers/settings/billing_settings_notifier.h"
#include "presentation/providers/settings/settings_record_notifier.h"

class BillingPreviewNotifier final : public SettingsRecordNotifier<BillingPreviewModel> {
public:
    // Loads the record at once; `printing` must outlive it.
    BillingPreviewNotifier(BillingPreviewRepository& repository, const BillingSettingsNotifier& printing,
                           LogFunction log = LogSink::current());

private:
    BillingPreviewModel _published(BillingPreviewModel record) const override;
    void _followPrinting();

    const BillingSettingsNotifier& _printing;
};
