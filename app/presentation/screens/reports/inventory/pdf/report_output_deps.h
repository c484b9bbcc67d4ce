#pragma once
// What the table reports' outputs read as they run: the general and the
// cash-report settings, the save dialog and the printing services, each made
// when an output first reads it.
//
//   ReportPrinterHelper::printReport(headers, this, reportOutputDeps(context), rows, subtitle, title);

#include "core/providers/provider_handle.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <functional>

class ClosingSettingsNotifier;
class GeneralSettingsNotifier;
namespace platform {
class FileDialogs;
}

struct ReportOutputDeps {
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<ClosingSettingsNotifier> closingSettings;
    ProviderHandle<platform::FileDialogs> fileDialogs;
    // The printing services of the run.
    std::function<PrintOutputs()> printOutputs;
};

ReportOutputDeps reportOutputDeps(AppContext& context);
