#pragma once
// The printer step's choice and what it stores, apart from the widgets.

#include "domain/models/billing_settings_model.h"
#include "platform/ble_scanner.h"

#include <QStringList>
#include <optional>
#include <vector>

enum class PrinterConnection { bluetooth, system, sunmi };

// "bluetooth", "system", "sunmi".
QString toString(PrinterConnection kind);
// The dropdown's labels, in the order of the enum.
QString connectionLabel(PrinterConnection kind);
// The paper sizes offered, the same for every kind.
const QStringList& setupPaperSizes();

// The kind the step opens on for stored settings: "Sunmi" exactly, else a
// stored address, else a stored name, else Bluetooth.
PrinterConnection initialConnection(const BillingSettingsModel& settings);

struct InvoicePrinterChoice {
    bool autoPrint = false;
    QString paperSize = QStringLiteral("80mm");
    PrinterConnection kind = PrinterConnection::bluetooth;
    QString printerName;                       // as typed or chosen; trimmed when stored
    std::optional<QString> printerMacAddress;  // the device tapped, if any
};

// The choice as the step holds it when it opens on `settings`.
InvoicePrinterChoice choiceFrom(const BillingSettingsModel& settings);

// `current` with the choice's printing fields; every other field kept. The
// device printer stores "Sunmi" without an address, a system printer no
// address, Bluetooth without a tapped device keeps the stored address.
BillingSettingsModel applyChoice(const BillingSettingsModel& current, const InvoicePrinterChoice& choice);

// Adds a scan result to the found list: a device seen again (same address)
// keeps its first place and takes a name it did not have. True when the
// list changed.
bool addSeenDevice(std::vector<platform::BleDevice>& found, const platform::BleDevice& device);
