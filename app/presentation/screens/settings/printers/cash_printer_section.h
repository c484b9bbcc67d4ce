#pragma once
// The cash-report printer (also the payroll reports'): automatic printing at
// closing, the connection type, the printer, the paper size and a test
// closing report. The host page stores each changed record through
// `onChanged` and hands back what it stored.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printers/record_printer_section.h"

class CashPrinterSection final : public RecordPrinterSection<ClosingPreviewModel> {
    Q_OBJECT
public:
    CashPrinterSection(SettingsPagesDeps deps, ClosingPreviewModel settings, Changed onChanged,
                       QWidget* parent = nullptr);

    // A closing report of made-up data through the closing printing, which
    // follows the stored printer.
    QCoro::Task<void> testPrint() override;
};
