#pragma once
// The cash-report printer (also the payroll reports'): automatic printing at
// closing, the connection type, the printer, the paper size and a test
// closing report. The host page stores each changed record through
// `onChanged` and hands back what it stored.

#include "core/result.h"
#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printers/printer_section.h"

#include <functional>

class CashPrinterSection final : public PrinterSection {
    Q_OBJECT
public:
    using Changed = std::function<Result<void>(const ClosingPreviewModel&)>;

    CashPrinterSection(AppContext& providers, ClosingPreviewModel settings, Changed onChanged,
                       QWidget* parent = nullptr);

    // The record the host stored meanwhile.
    void setSettings(const ClosingPreviewModel& settings);
    const ClosingPreviewModel& settings() const { return _settings; }

    // A closing report of made-up data through the closing printing, which
    // follows the stored printer.
    QCoro::Task<void> testPrint() override;

private:
    Stored _stored() const override;
    Result<void> _storeAutoPrint(bool on) override;
    Result<void> _storePaperSize(const QString& size) override;
    Result<void> _storePrinter(const std::optional<QString>& name, const std::optional<QString>& address) override;
    Result<void> _hand(const ClosingPreviewModel::Changes& changes);

    ClosingPreviewModel _settings;
    Changed _onChanged;
};
