/*
 * Builds a printer section, connects its change callback to the matching notifier and waits for
 * its printer list, after which tests work it through widgets found by name. Two clocks are
 * involved: the printer list loads in real time while the event loop runs, whereas scan windows
 * and toasts move only when a test advances the manual timers. The sections reach the fakes
 * through the plugin registry in the context, so SetUp has to register them before a section is
 * built. The record helpers read the notifiers' current state, which lets a test compare a widget
 * with what was saved.
 */
#pragma once
// The three printer sections in a window on manual time, with a fake
// Bluetooth scanner, a fake printing service and, when a test asks, a
// recording device printer. The invoice and cash sections are hosted as the
// settings pages host them: each change goes to the notifier and the stored
// record comes back.

#include "platform/plugin_registry.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/printing/device_printer_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printers/billing_printer_section.h"
#include "presentation/screens/settings/printers/bluetooth_printer_panel.h"
#include "presentation/screens/settings/printers/cash_printer_section.h"
#include "presentation/screens/settings/printers/inventory_printer_section.h"
#include "presentation/settings_hub/settings_sections_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/fake_ble_scanner.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <tuple>

class PrinterSectionsTest : public SettingsSectionsTest {
protected:
    void SetUp() override {
        // The base goes first because the registry is put into the context that it prepares.
        SettingsSectionsTest::SetUp();
        // The registry and the tests share the same fake objects, so a flag a test sets on one
        // later is seen by the sections too.
        registry.provide<platform::BleScanner>(scanner);
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
    }

    // The next device printer asked for is `device`: without it, none exists.
    void useDevicePrinter() {
        // Borrowed, so the fixture keeps the recorder and a test can read it after printing.
        context.override(devicePrinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<platform::DevicePrinter>(device); });
    }

    BillingSettingsNotifier& billing() { return context.read(billingSettingsProvider); }
    ClosingSettingsNotifier& closing() { return context.read(closingSettingsProvider); }
    GeneralSettingsNotifier& general() { return context.read(generalSettingsProvider); }
    // Returns a copy, which a test can change and save without touching the published state. The
    // state must hold a value, as it is dereferenced unchecked.
    BillingSettingsModel billingRecord() { return *billing().state().value(); }
    ClosingPreviewModel closingRecord() { return *closing().state().value(); }
    GeneralSettingsModel generalRecord() { return *general().state().value(); }
    // The inventory printer's stored fields: name, address and paper.
    std::tuple<std::optional<QString>, std::optional<QString>, QString> inventoryPrinter() {
        const GeneralSettingsModel record = generalRecord();
        return {record.inventoryPrinterName, record.inventoryPrinterMacAddress, record.inventoryPaperSize};
    }

    BillingPrinterSection* showBilling() {
        // The callback has to exist before the section it refers to, so it gets this holder,
        // filled once the section is built. The QPointer turns null when the section is deleted,
        // and a change answered after that skips the update.
        auto holder = std::make_shared<QPointer<BillingPrinterSection>>();
        auto* section = new BillingPrinterSection(settingsPagesDeps(context), billingRecord(),
                                                  [this, holder](const BillingSettingsModel& changed) {
                                                      // Counts each record handed over, also one whose
                                                      // save is then refused.
                                                      ++changes;
                                                      const Result<void> stored = billing().saveSettings(changed);
                                                      // Runs whether or not the save worked. After a
                                                      // refused save the section goes back to the last
                                                      // good record instead of keeping the rejected one.
                                                      if (*holder) (*holder)->setSettings(billingRecord());
                                                      return stored;
                                                  });
        *holder = section;
        return loaded(show(section));
    }
    // Wired like the invoice section, but to the closing record and its own notifier.
    CashPrinterSection* showCash() {
        auto holder = std::make_shared<QPointer<CashPrinterSection>>();
        auto* section = new CashPrinterSection(settingsPagesDeps(context), closingRecord(),
                                               [this, holder](const ClosingPreviewModel& changed) {
                                                   ++changes;
                                                   const Result<void> stored = closing().save(changed);
                                                   if (*holder) (*holder)->setSettings(closingRecord());
                                                   return stored;
                                               });
        *holder = section;
        return loaded(show(section));
    }
    // This section takes no record and no callback, only the shared dependencies, so edits made in
    // it do not add to `changes`.
    InventoryPrinterSection* showInventory() {
        return loaded(show(new InventoryPrinterSection(settingsPagesDeps(context))));
    }
    // One of the three by family, on screen with its printer list loaded.
    PrinterSection* showSection(PrinterFamily family) {
        switch (family) {
            case PrinterFamily::invoices:
                return showBilling();
            case PrinterFamily::cash:
                return showCash();
            case PrinterFamily::inventory:
                // Leaves the switch for the return below it, so that every path through the
                // function returns a section.
                break;
        }
        return showInventory();
    }
    // Takes the section away, as leaving the page does.
    void leave(QWidget* section) {
        delete section;
        // Handles the events still queued after the deletion, so that what the section left behind
        // has run its course before the test looks.
        settle();
    }

    template <class Section>
    Section* loaded(Section* section) {
        // Measured in real time, because the manual timers do not move the loading forward. After
        // 10 seconds the wait gives up and returns the section still loading, leaving the test's
        // own checks to fail instead of hanging.
        QElapsedTimer real;
        real.start();
        while (section->isLoadingPrinters() && real.elapsed() < 10000) {
            QCoreApplication::processEvents();
            // Keeps the loop from using a full processor core while it waits.
            QThread::msleep(1);
        }
        settle();
        return section;
    }

    QComboBox* typeList() { return find<QComboBox>("printerTypeList"); }
    QComboBox* systemList() { return find<QComboBox>("systemPrinterList"); }
    void chooseType(PrinterType type) {
        typeList()->setCurrentIndex(int(type));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand. The enum value serves as the row, which means the list must keep the order
        // of PrinterType.
        emit typeList()->activated(int(type));
        settle();
    }
    void chooseSystemPrinter(int index) {
        // A failed ASSERT leaves only this helper. The calling test goes on, so it cannot rely on
        // a choice having been made.
        ASSERT_NE(systemList(), nullptr);
        systemList()->setCurrentIndex(index);
        emit systemList()->activated(index);
        settle();
    }
    QString pairedText() { return find<QLabel>("bluetoothPairedText")->text(); }
    void pass(std::chrono::milliseconds span) {
        // The timers that fall due run first; settling then handles the events they leave behind.
        timers.advance(span);
        settle();
    }

    std::shared_ptr<FakeBleScanner> scanner = std::make_shared<FakeBleScanner>();
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja", "Oficina"});
    RecordingDevicePrinter device;
    platform::PluginRegistry registry;
    int changes = 0;  // records handed to the host
};
