/*
 * Drives the wizard's printer step through its widgets and reads the outcome back from the
 * billing_settings row. A test first prepares what the step will find, such as installed printers,
 * stored settings or plugins, then walks to the step, works its controls and presses Continue.
 * Reaching page 3 means the store went through; staying on page 2 means it did not. Bluetooth
 * scans run on manual time against the fake scanner, so sightings and the end of a scan happen
 * exactly when the test says so.
 */
#include "setup_wizard_fixture.h"

#include "presentation/overlays/toast.h"
#include "presentation/screens/setup/steps/setup_step_invoice_settings.h"
#include "support/fakes/recording_device_printer.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class SetupPrinterStepTest : public SetupWizardFixture {
protected:
    // The invoice printing settings stored before the wizard opens.
    void storeFirst(const QString& name, std::optional<QString> address, const QString& paper = "80mm") {
        auto& billing = context.read(billingSettingsProvider);
        // A copy of the whole record is changed and saved, so the settings not named here keep
        // their values. The dereference needs the record to be loaded.
        BillingSettingsModel settings = *loadedRecord(billing);
        settings.printerName = name;
        settings.printerMacAddress = std::move(address);
        settings.paperSize = paper;
        ASSERT_TRUE(billing.saveSettings(settings));
    }
    void openOnPrinterStep() {
        // The first two steps have to be passed with valid data, since the printer step is the
        // third page, index 2. A failed assertion leaves only this helper, with step still null.
        openWizard();
        passBusinessStep();
        passPasswordStep();
        ASSERT_EQ(page(), 2);
        step = find<SetupStepInvoiceSettings>("setupStepInvoiceSettings");
    }
    // Reads the item's data, a fixed word such as "system", rather than the label on screen.
    QString kindShown() { return find<QComboBox>("setupConnectionKind")->currentData().toString(); }
    // Index 0 is Bluetooth, 1 the system printers and 2 the device printer. Qt emits activated
    // only for a choice made by the user, so after setCurrentIndex it has to be emitted by hand.
    void chooseKind(int index) {
        auto* kinds = find<QComboBox>("setupConnectionKind");
        kinds->setCurrentIndex(index);
        emit kinds->activated(index);
        settle();
    }
    void choosePrinter(const QString& name) {
        auto* list = find<QComboBox>("setupSystemPrinter");
        // findText gives -1 for a name that is not listed, which would leave the box without a
        // selection.
        const int index = list->findText(name);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // One row comes back as one text with its columns joined by bars: "Ninguna||80mm" is a name,
    // an empty address and a paper size.
    QStringList storedPrinter() {
        return stored("SELECT printer_name, printer_mac_address, paper_size FROM billing_settings");
    }
    // Empty unless the toast is on screen, so a text left in a hidden toast does not count.
    QString toastText() { return root->toast().isVisible() ? root->toast().text() : QString(); }

    SetupStepInvoiceSettings* step = nullptr;
};

}  // namespace

TEST_F(SetupPrinterStepTest, AFreshInstallationOpensOnTheSystemListAndStoresNinguna) {
    printing->setNames({"EPSON-TM20", "Brother"});
    openOnPrinterStep();
    EXPECT_EQ(kindShown(), "system");
    EXPECT_EQ(find<QComboBox>("setupSystemPrinter")->currentText(), "Ninguna");
    EXPECT_TRUE(find<QPushButton>("setupPaper_80mm")->isChecked());
    press("setupPrinterContinue");
    EXPECT_EQ(page(), 3);
    // Left untouched, the list keeps the stored name "Ninguna". Picking that entry by hand gives
    // an empty name instead, as the next test shows.
    EXPECT_EQ(storedPrinter(), QStringList{"Ninguna||80mm"});
}

TEST_F(SetupPrinterStepTest, WhatTheSystemAndDeviceKindsStore) {
    printing->setNames({"EPSON-TM20"});
    storeFirst("TM-20", "11:22", "a4");
    openOnPrinterStep();
    EXPECT_EQ(kindShown(), "bluetooth");
    EXPECT_TRUE(find<QPushButton>("setupPaper_A4")->isChecked());  // "a4" ignoring case
    EXPECT_EQ(find<QLabel>("setupBluetoothStatus")->text(), "Vinculada: TM-20\nMAC: 11:22");

    chooseKind(1);
    // The stored "TM-20" is not among the installed printers, so the list falls back to its first
    // choice of none.
    EXPECT_EQ(find<QComboBox>("setupSystemPrinter")->currentText(), "Ninguna");
    choosePrinter("EPSON-TM20");
    // The choice follows the list at once; the database is written only on Continue.
    EXPECT_EQ(step->choice().printerName, "EPSON-TM20");
    choosePrinter("Ninguna");
    EXPECT_EQ(step->choice().printerName, "");
    choosePrinter("EPSON-TM20");
    find<QCheckBox>("setupAutoPrint")->setChecked(true);
    press("setupPrinterContinue");
    EXPECT_EQ(storedPrinter(), QStringList{"EPSON-TM20||a4"});  // the stored paper, not retyped
    EXPECT_EQ(stored("SELECT auto_print FROM billing_settings"), QStringList{"1"});
}

TEST_F(SetupPrinterStepTest, TheDevicePrinterStoresSunmiWhateverTheNameHolds) {
    storeFirst("EPSON", std::nullopt);
    openOnPrinterStep();
    chooseKind(2);
    EXPECT_TRUE(find<QWidget>("setupSunmiNote")->isVisible());
    // No paper is taken over here: the tapped chip replaces the stored 80mm.
    press("setupPaper_58mm");
    press("setupPrinterContinue");
    EXPECT_EQ(storedPrinter(), QStringList{"Sunmi||58mm"});
}

TEST_F(SetupPrinterStepTest, WithoutTheDeviceTheDeviceKindSaysNoneWasFound) {
    openOnPrinterStep();
    chooseKind(2);
    EXPECT_EQ(find<QLabel>("setupSunmiHeading")->text(), QStringLiteral("No se detectó hardware Sunmi"));
    EXPECT_TRUE(find<QLabel>("setupSunmiText")->text().contains(QStringLiteral("no tiene la impresora interna")));
}

TEST_F(SetupPrinterStepTest, WithTheDeviceTheDeviceKindSaysItWasFound) {
    // The fixture registers just the scanner and the printing service, which is why the test
    // before this one finds no device printer. It has to be provided before the step is opened.
    registry.provide<platform::DevicePrinter>(std::make_shared<RecordingDevicePrinter>());
    openOnPrinterStep();
    chooseKind(2);
    EXPECT_EQ(find<QLabel>("setupSunmiHeading")->text(), QStringLiteral("Hardware Sunmi detectado"));
    EXPECT_TRUE(find<QLabel>("setupSunmiText")->text().startsWith(QStringLiteral("Al utilizar una máquina Sunmi")));
}

TEST_F(SetupPrinterStepTest, WithoutInstalledPrintersTheListSaysSo) {
    openOnPrinterStep();
    chooseKind(1);
    EXPECT_EQ(find<QLabel>("setupNoPrintersText")->text(), "No se encontraron impresoras instaladas.");
    // The box must not exist at all, which is more than being hidden. Continue still works without
    // it.
    EXPECT_FALSE(find<QComboBox>("setupSystemPrinter"));
    press("setupPrinterContinue");
    EXPECT_EQ(page(), 3);
}

TEST_F(SetupPrinterStepTest, NotSupportedBluetoothSaysSoAndScansNothing) {
    scanner->supported = false;
    openOnPrinterStep();
    // A fresh installation opens on the system kind, and the scan button belongs to the Bluetooth
    // one.
    chooseKind(0);
    press("setupBluetoothScan");
    EXPECT_EQ(toastText(), "Este dispositivo no soporta Bluetooth");
    EXPECT_TRUE(scanner->scans.empty());
    EXPECT_FALSE(step->isScanning());
}

TEST_F(SetupPrinterStepTest, AScanListsEachDeviceOnceForFiveSecondsAndATapChoosesIt) {
    storeFirst("TM-20", "11:22");
    openOnPrinterStep();
    press("setupBluetoothScan");
    auto* scan = find<QPushButton>("setupBluetoothScan");
    // The scanner is asked for one scan of 5000 ms, the same span after which the button comes
    // back below.
    EXPECT_EQ(scanner->scans, std::vector<int>{5000});
    EXPECT_EQ(scan->text(), "Buscando...");
    EXPECT_FALSE(scan->isEnabled());
    EXPECT_FALSE(find<QWidget>("setupBluetoothDevices")->isVisible());

    // Three sightings with two addresses make two rows, numbered from 0. So setupBleDevice1 is the
    // nameless one and setupBleDevice2 must not exist.
    scanner->see("MTP-II", "AA:AA");
    scanner->see("", "BB:BB");
    scanner->see("MTP-II", "AA:AA");
    settle();
    ASSERT_EQ(step->foundDevices().size(), 2u);
    EXPECT_TRUE(find<QWidget>("setupBluetoothDevices")->isVisible());
    EXPECT_EQ(find<QPushButton>("setupBleDevice1")->findChild<QLabel*>("setupBleDeviceName")->text(), "Desconocido");
    EXPECT_FALSE(find<QPushButton>("setupBleDevice2"));

    // 4900 ms is still inside the five seconds; another 200 ms make 5100 and end the scan.
    advance(4900ms);
    EXPECT_TRUE(step->isScanning());
    advance(200ms);
    EXPECT_FALSE(step->isScanning());
    EXPECT_EQ(scan->text(), "Buscar tiqueteras Bluetooth");
    EXPECT_TRUE(scan->isEnabled());

    press("setupBleDevice1");
    // "Desconocido" is only the label in the list. The choice holds the real, empty name, hence
    // the two blanks in the toast and nothing after "Vinculada: ".
    EXPECT_EQ(toastText(), QString::fromUtf8("✅ Impresora  seleccionada"));
    EXPECT_EQ(find<QLabel>("setupBluetoothStatus")->text(), "Vinculada: \nMAC: BB:BB");
    EXPECT_EQ(storedPrinter(), QStringList{"TM-20|11:22|80mm"});  // nothing stored yet
    press("setupPrinterContinue");
    // The tapped device replaces name and address together; the old "TM-20" must not stay beside
    // the new address.
    EXPECT_EQ(storedPrinter(), QStringList{"|BB:BB|80mm"});
}

TEST_F(SetupPrinterStepTest, BluetoothWithoutATappedDeviceKeepsTheStoredPrinter) {
    storeFirst("TM-20", "11:22");
    scanner->failStart = true;
    openOnPrinterStep();
    press("setupBluetoothScan");  // cannot start: only a console line, the button comes back
    // The failed start does not end the scanning state. Only the timer does, so the button is
    // released after the usual five seconds.
    EXPECT_TRUE(step->isScanning());
    advance(5100ms);
    EXPECT_FALSE(step->isScanning());
    EXPECT_TRUE(step->foundDevices().empty());
    press("setupPrinterContinue");
    EXPECT_EQ(storedPrinter(), QStringList{"TM-20|11:22|80mm"});
}

TEST_F(SetupPrinterStepTest, AFailedStoreKeepsTheStep) {
    openOnPrinterStep();
    // The trigger makes every update of the table fail as a disk error would. It is created only
    // now because the business step writes to the same table and would otherwise never be passed.
    database->connection().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON billing_settings BEGIN "
        "SELECT RAISE(ABORT, 'disk I/O error'); END");
    auto* next = find<QPushButton>("setupPrinterContinue");
    // Two clicks with no event loop between them, like a hasty double press, must still leave the
    // step where it is with its message.
    next->click();
    next->click();
    settle();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(step->errorMessage(), "No se pudieron guardar las configuraciones.");
    database->connection().execute("DROP TRIGGER refuse");
    // With the trigger gone the same button stores, and the old message is cleared.
    press("setupPrinterContinue");
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(step->errorMessage(), "");
}

TEST_F(SetupPrinterStepTest, EveryPaperChipShowsItsWholeLabelChosenOrNot) {
    openOnPrinterStep();
    for (const char* paper : {"58mm", "80mm", "A4"}) {
        SCOPED_TRACE(paper);
        auto* chosen = find<QPushButton>((std::string("setupPaper_") + paper).c_str());
        ASSERT_TRUE(chosen);
        QTest::mouseClick(chosen, Qt::LeftButton);
        settle();
        for (const char* each : {"58mm", "80mm", "A4"}) {
            auto* chip = find<QPushButton>((std::string("setupPaper_") + each).c_str());
            // A chip narrower than its size hint would cut its label. All three are measured for
            // each chosen chip, nine checks, because being chosen may change how much room a chip
            // needs.
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << each;
        }
    }
}
