#pragma once
// The invoice printer: automatic printing after a sale, the connection type,
// the printer, the paper size and a test page. The host page stores each
// changed record through `onChanged` and hands back what it stored.

#include "domain/models/billing_settings_model.h"
#include "presentation/screens/settings/printers/record_printer_section.h"

class BillingPrinterSection final : public RecordPrinterSection<BillingSettingsModel> {
    Q_OBJECT
public:
    BillingPrinterSection(SettingsPagesDeps deps, BillingSettingsModel settings, Changed onChanged,
                          QWidget* parent = nullptr);

    // The built-in printer's test ticket for the type "sunmi", else the 80 mm
    // test page on the stored printer.
    QCoro::Task<void> testPrint() override;
};
