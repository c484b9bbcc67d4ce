/*
 * Binds the provider handles and a deferred PrintOutputs lookup to one application context.
 */
#include "presentation/screens/reports/inventory/pdf/report_output_deps.h"

#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"

// The lambda holds the context by reference, so the context must outlive every copy of the result.
ReportOutputDeps reportOutputDeps(AppContext& context) {
    return {
        .generalSettings = {context, generalSettingsProvider},
        .closingSettings = {context, closingSettingsProvider},
        .fileDialogs = {context, fileDialogsProvider},
        .printOutputs = [&context] { return PrintOutputs::of(context); },
    };
}
