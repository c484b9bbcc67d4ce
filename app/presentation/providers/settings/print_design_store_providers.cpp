/*
 * Builds the design stores for receipts and closing reports. In each, one notifier is both the
 * source of the published state and the target of the saves.
 */
#include "presentation/providers/settings/print_design_store_providers.h"

#include "presentation/providers/settings/print_settings_providers.h"

// Wraps a finished result in a task, the form in which the store awaits its saves.
QCoro::Task<Result<void>> storedDesign(Result<void> result) { co_return result; }

const Provider<PrintDesignStore> billingDesignStoreProvider{
    "billingDesignStoreProvider", [](AppContext& context) {
        // The store reads this notifier by reference, so the notifier must outlive it.
        BillingPreviewNotifier& notifier = context.read(billingPreviewProvider);
        return std::make_shared<PrintDesignStore>(notifier,
                                                  savedAtOnce<BillingPreviewNotifier, BillingPreviewModel>(notifier));
    }};

const Provider<PrintDesignStore> closingDesignStoreProvider{
    "closingDesignStoreProvider", [](AppContext& context) {
        // This store takes only a `ClosingPreviewModel`; a record holding another model ends in
        // `refusedDesign`.
        ClosingSettingsNotifier& notifier = context.read(closingSettingsProvider);
        return std::make_shared<PrintDesignStore>(notifier,
                                                  savedAtOnce<ClosingSettingsNotifier, ClosingPreviewModel>(notifier));
    }};
