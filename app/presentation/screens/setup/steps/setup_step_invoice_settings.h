#pragma once
// Setup page 2: how sale invoices print — automatic printing, paper, the kind
// of connection and the printer. Stored when the user continues; it prints
// nothing and tests no printer.

#include "presentation/screens/settings/printers/ble_scan_window.h"
#include "presentation/screens/setup/steps/invoice_printer_choice.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class BillingSettingsNotifier;
class BusyButton;
class BusyIndicator;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class SetupMessageBox;
struct SetupScreenDeps;

class SetupStepInvoiceSettings : public QWidget {
    Q_OBJECT
public:
    SetupStepInvoiceSettings(const SetupScreenDeps& deps, std::function<void()> next, QWidget* parent = nullptr);
    ~SetupStepInvoiceSettings() override;

    const InvoicePrinterChoice& choice() const { return _choice; }
    const std::vector<platform::BleDevice>& foundDevices() const { return _scanWindow.devices(); }
    bool isScanning() const { return _scanWindow.isScanning(); }
    QString errorMessage() const;

private:
    QWidget* buildBluetoothSection();
    QWidget* buildSystemSection();
    QWidget* buildSunmiSection();
    QPushButton* buildPaperChip(const QString& size);
    void setKind(PrinterConnection kind);
    void refreshPaperChips();
    void refreshBluetooth();
    void refreshSystemPrinters();
    void refreshButton();
    void savePrinter(const platform::BleDevice& device);
    void handleNext();

    BillingSettingsNotifier& _settings;
    QStringList _printers;
    // Whether the host has the built-in device printer.
    bool _deviceFound = false;
    std::function<void()> _next;
    InvoicePrinterChoice _choice;
    std::optional<QString> _displayName;
    bool _storing = false;

    SetupMessageBox* _error;
    QCheckBox* _autoPrint;
    std::vector<QPushButton*> _chips;
    QComboBox* _kind;
    QStackedWidget* _sections;
    QLabel* _bleStatus;
    BusyButton* _scan;
    BusyIndicator* _scanIndicator;
    QWidget* _devices;
    QVBoxLayout* _deviceRows;
    QComboBox* _systemPrinters = nullptr;
    BusyButton* _continue;
    // Last: it goes first, while the rows it refreshes still stand.
    BleScanWindow _scanWindow;
};
