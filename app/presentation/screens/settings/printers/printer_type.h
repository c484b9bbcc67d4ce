#pragma once
// What the printer sections decide apart from their widgets: the connection
// types, the type a section opens on, the paper sizes, the messages that
// confirm each choice and how scan results join the list of found devices.

#include "platform/ble_scanner.h"

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

// In the order the type list shows them. Never stored: derived from the
// stored printer.
enum class PrinterType { bluetooth, system, sunmi };

// The three document families, one section each.
enum class PrinterFamily { invoices, cash, inventory };

// "bluetooth", "system", "sunmi".
QString printerTypeValue(PrinterType type);
// The type list's entry.
QString printerTypeLabel(PrinterType type);

// The invoice and cash sections: "Sunmi" exactly, else a stored address,
// else a stored name, else Bluetooth.
PrinterType initialRecordPrinterType(const QString& name, const std::optional<QString>& address);
// The inventory section: as above, but without a name it opens on the
// system printers.
PrinterType initialInventoryPrinterType(const std::optional<QString>& name, const std::optional<QString>& address);

struct PaperOption {
    QString value;  // as stored
    QString label;
};
// The paper rows in the order each family shows them.
const std::vector<PaperOption>& paperOptions(PrinterFamily family);

// The choices a section stores at once.
enum class PrinterChoice { autoPrint, paperSize, sunmi, systemPrinter, pair, unpair };

// How a choice that was stored is confirmed.
struct PrinterConfirmation {
    QString text;
    std::chrono::milliseconds shown{2000};
    bool check = true;  // the check icon in front of the text
};
// None: the choice is stored silently. `deviceName` is the paired device's.
std::optional<PrinterConfirmation> confirmationOf(PrinterFamily family, PrinterChoice choice,
                                                  const QString& deviceName = {});

// A scan result joins `found`: a device seen before (same address) is
// updated in place, keeping a name it had when the new result has none; a
// new one goes to the end. True when the list changed.
bool mergeFoundDevice(std::vector<platform::BleDevice>& found, const platform::BleDevice& device);

// The row text of a found device.
QString foundDeviceName(const platform::BleDevice& device);
