/*
 * Pure decisions behind the printer sections: nothing here touches a widget or the stored
 * settings, and each result follows from the arguments alone. The stored name and address give the
 * type a section opens on, the family gives the order of the paper rows, and family and choice
 * together give the message shown after a change. During a scan, results pass one by one through
 * mergeFoundDevice, which edits the caller's list and reports whether it changed.
 */
#include "presentation/screens/settings/printers/printer_type.h"

#include "domain/printer_name.h"
#include "presentation/screens/settings/billing/billing_general_section.h"

#include <algorithm>

using namespace std::chrono_literals;

// Bluetooth leaves the switch and shares the last return, so a value outside the enum also ends as
// "bluetooth" instead of running off the function. Without a default label, compilers can warn
// when a new type has no case.
QString printerTypeValue(PrinterType type) {
    switch (type) {
        case PrinterType::system:
            return QStringLiteral("system");
        case PrinterType::sunmi:
            return QStringLiteral("sunmi");
        case PrinterType::bluetooth:
            break;
    }
    return QStringLiteral("bluetooth");
}

QString printerTypeLabel(PrinterType type) {
    switch (type) {
        case PrinterType::system:
            return QStringLiteral("Impresora de Sistema (PC / Wi-Fi / USB)");
        case PrinterType::sunmi:
            return QStringLiteral("Sunmi (Impresora interna del hardware)");
        case PrinterType::bluetooth:
            break;
    }
    return QStringLiteral("Bluetooth (Tiqueteras portátiles)");
}

namespace {
// An empty string counts as no address, because the record sections store a missing address as ""
// and not as none.
bool hasAddress(const std::optional<QString>& address) { return address && !address->isEmpty(); }
}  // namespace

// The order of the tests decides: the device printer wins even when an address is stored, and an
// address wins over a plain name. For example, name "Caja" with address "" fails the first two
// tests and gives system; with both empty the result is Bluetooth.
PrinterType initialRecordPrinterType(const QString& name, const std::optional<QString>& address) {
    if (isDevicePrinter(name)) return PrinterType::sunmi;
    if (hasAddress(address)) return PrinterType::bluetooth;
    if (!name.isEmpty()) return PrinterType::system;
    return PrinterType::bluetooth;
}

// A name matters here only when it is the device printer's. Without an address, any other name and
// a missing one both end at system, so no test for an empty name is needed.
PrinterType initialInventoryPrinterType(const std::optional<QString>& name, const std::optional<QString>& address) {
    if (name && isDevicePrinter(*name)) return PrinterType::sunmi;
    if (hasAddress(address)) return PrinterType::bluetooth;
    return PrinterType::system;
}

// Both lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference. They hold the same four stored values; only order and labels differ.
const std::vector<PaperOption>& paperOptions(PrinterFamily family) {
    static const std::vector<PaperOption> rolls{{QStringLiteral("44mm"), QStringLiteral("Ticket 44 mm")},
                                                {QStringLiteral("58mm"), QStringLiteral("Ticket 58 mm")},
                                                {QStringLiteral("80mm"), QStringLiteral("Ticket 80 mm")},
                                                {QStringLiteral("A4"), QStringLiteral("Hoja A4")}};
    static const std::vector<PaperOption> reports{
        {QStringLiteral("A4"), QStringLiteral("Hoja A4 (informe tipo oficina)")},
        {QStringLiteral("80mm"), QStringLiteral("Ticket 80 mm (rollo)")},
        {QStringLiteral("58mm"), QStringLiteral("Ticket 58 mm (rollo)")},
        {QStringLiteral("44mm"), QStringLiteral("Ticket 44 mm (rollo)")}};
    return family == PrinterFamily::inventory ? reports : rolls;
}

std::optional<PrinterConfirmation> confirmationOf(PrinterFamily family, PrinterChoice choice,
                                                  const QString& deviceName) {
    const QString saved = BillingGeneralSection::kSavedText;
    // Shared by invoices and inventory. The text carries its own mark, so the check icon is turned
    // off, and it stays for 4 s instead of the default 2 s.
    const PrinterConfirmation paired{QStringLiteral("✅ Impresora vinculada: ") + deviceName, 4s, false};
    switch (family) {
        case PrinterFamily::invoices:
            switch (choice) {
                case PrinterChoice::autoPrint:
                case PrinterChoice::paperSize:
                    return PrinterConfirmation{saved};
                case PrinterChoice::pair:
                    return paired;
                case PrinterChoice::sunmi:
                case PrinterChoice::systemPrinter:
                case PrinterChoice::unpair:
                    return std::nullopt;
            }
            // Reached only by a choice outside the enum, which then ends at the final return and
            // is confirmed by no message.
            break;
        case PrinterFamily::cash:
            switch (choice) {
                case PrinterChoice::autoPrint:
                case PrinterChoice::paperSize:
                    return PrinterConfirmation{saved};
                case PrinterChoice::sunmi:
                    return PrinterConfirmation{QStringLiteral("Impresora Sunmi seleccionada")};
                case PrinterChoice::systemPrinter:
                    return PrinterConfirmation{QStringLiteral("Impresora de sistema seleccionada")};
                case PrinterChoice::pair:
                    // Cash keeps the default time and check icon, so this text has no mark of its
                    // own, unlike `paired`.
                    return PrinterConfirmation{QStringLiteral("Impresora vinculada: ") + deviceName};
                case PrinterChoice::unpair:
                    return PrinterConfirmation{QStringLiteral("Impresora desvinculada")};
            }
            break;
        case PrinterFamily::inventory:
            switch (choice) {
                case PrinterChoice::paperSize:
                case PrinterChoice::sunmi:
                case PrinterChoice::systemPrinter:
                    return PrinterConfirmation{saved, 1s};
                case PrinterChoice::pair:
                    return paired;
                case PrinterChoice::autoPrint:
                case PrinterChoice::unpair:
                    return std::nullopt;
            }
            break;
    }
    return std::nullopt;
}

bool mergeFoundDevice(std::vector<platform::BleDevice>& found, const platform::BleDevice& device) {
    auto known = std::find_if(found.begin(), found.end(),
                              [&](const platform::BleDevice& seen) { return seen.address == device.address; });
    if (known == found.end()) {
        // Adding may move the vector's storage, which makes `known` invalid; it is not used after
        // this.
        found.push_back(device);
        return true;
    }
    // The merge is done on a copy so that it can be compared with the old entry. If "T1" is known
    // and the same device reports again with an empty name, the copy takes "T1" back, equals the
    // entry and gives false. Comparing before the name is restored would report a change and lose
    // the name.
    platform::BleDevice updated = device;
    if (updated.name.isEmpty()) updated.name = known->name;
    if (updated == *known) return false;
    *known = updated;
    return true;
}

// The placeholder is for display only; the device keeps its empty name, so a later result with a
// name can still fill it.
QString foundDeviceName(const platform::BleDevice& device) {
    return device.name.isEmpty() ? QStringLiteral("Desconocido") : device.name;
}
