#pragma once
// The invoice printer: automatic printing after a sale, the connection type,
// the printer, the paper size and a test page. The host page stores each
// changed record through `onChanged` and hands back what it stored.

#include "core/result.h"
#include "domain/models/billing_settings_model.h"
#include "presentation/screens/settings/printers/printer_section.h"

#include <functional>

class BillingPrinterSection final : public PrinterSection {
    Q_OBJECT
public:
    using Changed = std::function<Result<void>(const BillingSettingsModel&)>;

    BillingPrinterSection(AppContext& providers, BillingSettingsModel settings, Changed onChanged,
                          QWidget* parent = nullptr);

    // The record the host stored meanwhile.
    void setSettings(const BillingSettingsModel& settings);
    const BillingSettingsModel& settings() const { return _settings; }

    // The built-in printer's test ticket for the type "sunmi", else the 80 mm
    // test page on the stored printer.
    QCoro::Task<void> testPrint() override;

private:
    Stored _stored() const override;
    Result<void> _storeAutoPrint(bool on) override;
    Result<void> _storePaperSize(const QString& size) override;
    Result<void> _storePrinter(const std::optional<QString>& name, const std::optional<QString>& address) override;
    Result<void> _hand(const BillingSettingsModel::Changes& changes);

    BillingSettingsModel _settings;
    Changed _onChanged;
};
