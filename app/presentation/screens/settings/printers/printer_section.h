#pragma once
// What the three printer sections share: automatic printing (invoices and
// cash reports), the connection type with its panel, the paper size and the
// test button. Every choice is stored the moment it is made and confirmed
// only once stored; a failed store shows its error instead. The type itself
// is never stored: it opens on what the stored printer says and then follows
// the user's choice only.

#include "core/result.h"
#include "presentation/screens/settings/printers/printer_type.h"
#include "presentation/screens/settings/settings_pages_deps.h"

#include <qcoro/qcorotask.h>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class BluetoothPrinterPanel;
class PaperChoiceCard;
class QComboBox;
class QVBoxLayout;
class SystemPrinterPanel;
class ToggleSwitch;

class PrinterSection : public QWidget {
    Q_OBJECT
public:
    ~PrinterSection() override;

    QString printerType() const { return printerTypeValue(_printerType); }
    bool isLoadingPrinters() const { return _loadingPrinters; }
    const QStringList& systemPrinters() const { return _systemPrinters; }
    const std::vector<platform::BleDevice>& foundDevices() const;
    bool isScanning() const;
    BluetoothPrinterPanel* bluetoothPanel() const { return _bluetooth; }

    // The test button's print; reports every failure itself.
    virtual QCoro::Task<void> testPrint() = 0;

protected:
    // The stored printer fields as the section shows them.
    struct Stored {
        bool autoPrint = false;
        QString paperSize{};
        std::optional<QString> name{};
        std::optional<QString> address{};
    };

    PrinterSection(SettingsPagesDeps deps, PrinterFamily family, QWidget* parent);

    virtual Stored _stored() const = 0;
    virtual Result<void> _storeAutoPrint(bool on) = 0;
    virtual Result<void> _storePaperSize(const QString& size) = 0;
    // None: no value (the invoice and cash records store an empty text).
    virtual Result<void> _storePrinter(const std::optional<QString>& name, const std::optional<QString>& address) = 0;

    // Builds the content into `parent`, opening on `type`.
    QWidget* _buildContent(QWidget* parent, PrinterType type);
    // Shows the stored fields again; the type stays.
    void _refresh();
    void _loadPrinters();

    SettingsPagesDeps _deps;
    const PrinterFamily _family;
    PrinterType _printerType;

private:
    void _choose(PrinterType type);
    void _after(const Result<void>& stored, PrinterChoice choice, const QString& deviceName = {});
    void _showPanel();
    QWidget* _buildBluetooth(QWidget* parent);

    QStringList _systemPrinters;
    bool _loadingPrinters = true;
    ToggleSwitch* _autoPrint = nullptr;
    QComboBox* _typeList = nullptr;
    QWidget* _panels = nullptr;
    SystemPrinterPanel* _system = nullptr;
    BluetoothPrinterPanel* _bluetooth = nullptr;
    PaperChoiceCard* _paper = nullptr;
};
