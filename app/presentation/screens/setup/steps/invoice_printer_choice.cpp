/*
 * Converts between the stored billing settings and the choice that the printer step edits, and
 * merges Bluetooth scan results. choiceFrom takes the settings apart when the step opens, with
 * initialConnection picking the kind; applyChoice later puts the edited choice onto a copy of the
 * settings. Nothing here touches a widget or stores anything itself.
 */
#include "presentation/screens/setup/steps/invoice_printer_choice.h"

#include <algorithm>

QString toString(PrinterConnection kind) {
    switch (kind) {
        case PrinterConnection::system:
            return QStringLiteral("system");
        case PrinterConnection::sunmi:
            return QStringLiteral("sunmi");
        case PrinterConnection::bluetooth:
            break;
    }
    return QStringLiteral("bluetooth");
}

QString connectionLabel(PrinterConnection kind) {
    switch (kind) {
        case PrinterConnection::system:
            return QStringLiteral("Sistema (PC / Wi-Fi / USB)");
        case PrinterConnection::sunmi:
            return QStringLiteral("Sunmi (Impresora interna del hardware)");
        case PrinterConnection::bluetooth:
            break;
    }
    return QStringLiteral("Bluetooth (Tiqueteras portátiles)");
}

const QStringList& setupPaperSizes() {
    static const QStringList sizes{QStringLiteral("58mm"), QStringLiteral("80mm"), QStringLiteral("A4")};
    return sizes;
}

// The order of the tests decides: a name "Sunmi" wins even when an address is stored too. A name
// "Caja" with an empty address gives system, and the same name with an address gives bluetooth.
PrinterConnection initialConnection(const BillingSettingsModel& settings) {
    if (settings.printerName == QLatin1String("Sunmi")) return PrinterConnection::sunmi;
    if (settings.printerMacAddress && !settings.printerMacAddress->isEmpty()) return PrinterConnection::bluetooth;
    if (!settings.printerName.isEmpty()) return PrinterConnection::system;
    return PrinterConnection::bluetooth;
}

InvoicePrinterChoice choiceFrom(const BillingSettingsModel& settings) {
    return {settings.autoPrint, settings.paperSize, initialConnection(settings), settings.printerName,
            settings.printerMacAddress};
}

BillingSettingsModel applyChoice(const BillingSettingsModel& current, const InvoicePrinterChoice& choice) {
    QString name = choice.printerName.trimmed();
    std::optional<QString> address = choice.printerMacAddress;
    if (choice.kind == PrinterConnection::sunmi) {
        name = QStringLiteral("Sunmi");
        // An empty string overwrites the stored address, whereas an unset optional would leave it
        // in place.
        address = QString();
    } else if (choice.kind == PrinterConnection::system) {
        address = QString();
    }
    BillingSettingsModel::Changes changes;
    changes.autoPrint = choice.autoPrint;
    changes.paperSize = choice.paperSize;
    changes.printerName = name;
    changes.printerMacAddress = address;  // none keeps the stored one
    return current.copyWith(changes);
}

bool addSeenDevice(std::vector<platform::BleDevice>& found, const platform::BleDevice& device) {
    auto known = std::find_if(found.begin(), found.end(),
                              [&](const platform::BleDevice& d) { return d.address == device.address; });
    if (known == found.end()) {
        found.push_back(device);
        return true;
    }
    // A name is filled in once and then kept: address A seen without a name and later as "POS"
    // becomes "POS" and returns true; a third result for A under another name returns false.
    if (known->name.isEmpty() && !device.name.isEmpty()) {
        known->name = device.name;
        return true;
    }
    return false;
}
