#pragma once
// The inventory reports' printer: the connection type, the printer, a test
// report and the paper size, read from and written to the general settings.

#include "presentation/screens/settings/printers/printer_section.h"

class GeneralSettingsNotifier;
class QVBoxLayout;

class InventoryPrinterSection final : public PrinterSection {
    Q_OBJECT
public:
    explicit InventoryPrinterSection(SettingsPagesDeps deps, QWidget* parent = nullptr);

    // A small table report through the report printing, which follows the
    // stored inventory printer.
    QCoro::Task<void> testPrint() override;

private:
    void _follow();
    Stored _stored() const override;
    Result<void> _storeAutoPrint(bool on) override;
    Result<void> _storePaperSize(const QString& size) override;
    Result<void> _storePrinter(const std::optional<QString>& name, const std::optional<QString>& address) override;

    GeneralSettingsNotifier& _settings;
    QVBoxLayout* _column;
    QWidget* _loading = nullptr;
    QWidget* _content = nullptr;
    bool _typeResolved = false;
};
