// The Bluetooth panel of the printer sections over the fake scanner: support,
// the 5 s window, the found list and its one subscription, pairing a
// nameless device and unpairing.

#include "presentation/printer_settings/printer_sections_fixture.h"

#include <QAbstractButton>

using namespace std::chrono_literals;

namespace {

const PrinterFamily kFamilies[] = {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory};

// One scanner serves a whole test, also when the test loops over the families. Its counters and
// recorded scans therefore add up from round to round unless the loop resets them.
class BluetoothPairingTest : public PrinterSectionsTest {
protected:
    // A section on its Bluetooth panel.
    PrinterSection* showOnBluetooth(PrinterFamily family) {
        // The section comes first, because chooseType works on the type list that the section puts
        // on screen.
        PrinterSection* section = showSection(family);
        chooseType(PrinterType::bluetooth);
        return section;
    }
    // Looked up again on each call, since every round of a loop builds a new section with a new
    // button.
    QAbstractButton* scanButton() { return find<QAbstractButton>("bluetoothScan"); }
    void scan() { click(scanButton()); }
};

TEST_F(BluetoothPairingTest, WithoutBluetoothOnlyTheMessageShows) {
    scanner->supported = false;
    for (PrinterFamily family : kFamilies) {
        SCOPED_TRACE(int(family));
        PrinterSection* section = showOnBluetooth(family);
        // The button can be pressed without Bluetooth; the press is answered with the error toast.
        // Neither a scan nor a subscription to the scanner may come of it.
        scan();
        EXPECT_EQ(toastText(), QStringLiteral("Este dispositivo no soporta Bluetooth"));
        EXPECT_EQ(toast->kind(), ToastKind::error);
        EXPECT_FALSE(section->isScanning());
        EXPECT_TRUE(scanner->scans.empty());
        EXPECT_EQ(scanner->listeners(), 0);
        leave(section);
    }
}

// Six rounds, each family with a scan that starts and with one that fails to start. The button and
// the window behave the same in both; only the recorded scan differs.
TEST_F(BluetoothPairingTest, AWindowLastsFiveSecondsAlsoWhenTheScanCannotStart) {
    for (const bool failStart : {false, true}) {
        for (PrinterFamily family : kFamilies) {
            SCOPED_TRACE(testing::Message() << failStart << "/" << int(family));
            scanner->failStart = failStart;
            // The scanner is shared by all rounds, so the scan recorded in the round before has to
            // go.
            scanner->scans.clear();
            PrinterSection* section = showOnBluetooth(family);
            scan();
            EXPECT_TRUE(section->isScanning());
            EXPECT_FALSE(scanButton()->isEnabled());
            EXPECT_EQ(scanButton()->text(), QStringLiteral("Buscando..."));
            // The service is told to end its scan with the window.
            EXPECT_EQ(scanner->scans, failStart ? std::vector<int>{} : std::vector<int>{5000});
            // A device reported now is listed even when the scan failed to start, because the
            // panel listens to the scanner for the whole window either way.
            scanner->see(QStringLiteral("MTP-II"), QStringLiteral("11:22"));
            settle();
            EXPECT_EQ(section->foundDevices().size(), 1u);
            // Tests the exact end of the window: after 4999 ms it is still open, and one more
            // millisecond closes it.
            pass(BluetoothPrinterPanel::kScanWindow - 1ms);
            EXPECT_TRUE(section->isScanning());
            pass(1ms);
            EXPECT_FALSE(section->isScanning());
            EXPECT_TRUE(scanButton()->isEnabled());
            EXPECT_EQ(scanButton()->text(), QStringLiteral("Buscar tiqueteras Bluetooth"));
            EXPECT_EQ(section->foundDevices().size(), 1u);  // the devices found stay listed
            EXPECT_TRUE(find<QWidget>("bluetoothDevices")->isVisible());
            leave(section);
        }
    }
    EXPECT_EQ(scanner->stops, 0);  // windows that ended stop nothing more
}

TEST_F(BluetoothPairingTest, ASecondWindowEmptiesTheListAndKeepsOneSubscription) {
    PrinterSection* section = showOnBluetooth(PrinterFamily::invoices);
    scan();
    scanner->see(QString(), QStringLiteral("AA"));
    scanner->see(QStringLiteral("MTP-II"), QStringLiteral("BB"));
    // The address identifies a device. This second report of "AA" gives the nameless first entry
    // its name instead of adding a third, so two remain and the first keeps its place.
    scanner->see(QStringLiteral("Tiquetera"), QStringLiteral("AA"));
    settle();
    ASSERT_EQ(section->foundDevices().size(), 2u);
    EXPECT_EQ(section->foundDevices()[0].name, QStringLiteral("Tiquetera"));
    pass(BluetoothPrinterPanel::kScanWindow);
    // Starting a window clears what the previous one found, and with an empty list the box that
    // holds it is hidden as well.
    scan();
    EXPECT_TRUE(section->foundDevices().empty());
    EXPECT_FALSE(find<QWidget>("bluetoothDevices")->isVisible());
    EXPECT_EQ(scanner->listeners(), 1);
    scanner->see(QStringLiteral("MTP-II"), QStringLiteral("BB"));
    settle();
    EXPECT_EQ(section->foundDevices().size(), 1u);  // delivered once, not once per window
    // Each window starts a scan of its own, while the subscription made for the first one is used
    // again.
    EXPECT_EQ(scanner->scans.size(), 2u);
}

TEST_F(BluetoothPairingTest, LeavingDuringAWindowCancelsTheSubscriptionAndStopsTheScan) {
    for (PrinterFamily family : kFamilies) {
        SCOPED_TRACE(int(family));
        // Reset in each round so that the count below belongs to this section alone.
        scanner->stops = 0;
        PrinterSection* section = showOnBluetooth(family);
        scan();
        ASSERT_EQ(scanner->listeners(), 1);
        leave(section);
        EXPECT_EQ(scanner->listeners(), 0);
        EXPECT_EQ(scanner->stops, 1);
        // The section is gone by now. Neither a device reported late nor the end of its window may
        // reach it or raise a message.
        scanner->see(QStringLiteral("MTP-II"), QStringLiteral("BB"));
        pass(BluetoothPrinterPanel::kScanWindow);
        EXPECT_EQ(toastText(), QString());
    }
}

TEST_F(BluetoothPairingTest, ANamelessDeviceIsListedAsDesconocidoAndPairsWithAnEmptyName) {
    for (PrinterFamily family : kFamilies) {
        SCOPED_TRACE(int(family));
        PrinterSection* section = showOnBluetooth(family);
        scan();
        scanner->see(QString(), QStringLiteral("0F:1E:2D:3C:4B:5A"));
        settle();
        EXPECT_EQ(find<QLabel>("bluetoothDeviceName")->text(), QStringLiteral("Desconocido"));
        EXPECT_EQ(find<QLabel>("bluetoothDeviceAddress")->text(), QStringLiteral("0F:1E:2D:3C:4B:5A"));
        // The number at the end of the name is the position in the list of found devices, so this
        // pairs the first one.
        click(find<QAbstractButton>("bluetoothDevice0"));
        // Optional, so that a value that was never stored stays distinct from an empty one.
        std::optional<QString> name, address;
        // Each family keeps its printer in a different record, and the inventory printer has its
        // own fields in the general settings.
        switch (family) {
            case PrinterFamily::invoices:
                name = billingRecord().printerName;
                address = billingRecord().printerMacAddress;
                break;
            case PrinterFamily::cash:
                name = closingRecord().printerName;
                address = closingRecord().printerMacAddress;
                break;
            case PrinterFamily::inventory:
                name = generalRecord().inventoryPrinterName;
                address = generalRecord().inventoryPrinterMacAddress;
                break;
        }
        // An unset optional would not equal an empty string, so the name must really be stored as
        // empty. The word shown in the list is only for display and must not end up in the record.
        EXPECT_EQ(name, QString());
        EXPECT_EQ(address, QStringLiteral("0F:1E:2D:3C:4B:5A"));
        // The paired box shows the stored empty name, so nothing stands between the label and the
        // line break.
        EXPECT_EQ(pairedText(), QStringLiteral("Vinculada: \nMAC: 0F:1E:2D:3C:4B:5A"));
        leave(section);
        // The stored address opens the next section on Bluetooth.
        PrinterSection* again = showSection(family);
        EXPECT_EQ(again->printerType(), QStringLiteral("bluetooth"));
        leave(again);
    }
}

// The address alone decides whether a printer counts as paired. A name without one, here "MTP-II",
// still gives the text for no printer and hides the button for unpairing.
TEST_F(BluetoothPairingTest, WithoutAStoredAddressTheBoxSaysNoneAlsoWhenANameIsStored) {
    BillingSettingsModel stored = billingRecord();
    stored.printerName = QStringLiteral("MTP-II");
    stored.printerMacAddress = QString();
    // Saved through the notifier before the section is built, since the section receives its
    // record when it is created.
    ASSERT_TRUE(billing().saveSettings(stored).ok());
    showOnBluetooth(PrinterFamily::invoices);
    EXPECT_EQ(pairedText(), QStringLiteral("Ninguna impresora vinculada"));
    EXPECT_FALSE(find<QWidget>("bluetoothUnpair")->isVisible());
}

TEST_F(BluetoothPairingTest, NamesFromTheAirAreShownAsPlainText) {
    PrinterSection* section = showOnBluetooth(PrinterFamily::cash);
    scan();
    scanner->see(QStringLiteral("<b>MTP</b><img src=x>"), QStringLiteral("AA"));
    settle();
    auto* name = find<QLabel>("bluetoothDeviceName");
    // A QLabel left on its default format guesses from the text and would render these tags as
    // markup. The format is therefore checked in the found list and again in the paired box.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    click(find<QAbstractButton>("bluetoothDevice0"));
    EXPECT_EQ(find<QLabel>("bluetoothPairedText")->textFormat(), Qt::PlainText);
    // The tags come through letter by letter, which shows that the name was not stripped on its
    // way into the record and back.
    EXPECT_TRUE(pairedText().startsWith(QStringLiteral("Vinculada: <b>MTP</b>")));
    (void)section;
}

}  // namespace
