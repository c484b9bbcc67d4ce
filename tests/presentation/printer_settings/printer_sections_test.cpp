// The three printer sections: the type each opens on, what each choice
// stores and how it is confirmed, the printer list that is slow, empty or
// failing, and a refused store.

#include "presentation/printer_settings/printer_sections_fixture.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/printers/printer_section_parts.h"
#include "presentation/screens/settings/printers/system_printers_loader.h"

#include <QRadioButton>
#include <future>

using namespace std::chrono_literals;

namespace {

const QString kSaved = BillingGeneralSection::kSavedText;

// Each case writes the same printer name and address to the invoice record, the cash record and
// the inventory settings, then opens each of the three sections in turn. The sections have no
// stored type of their own to read: the expected type follows from name and address alone, so a
// change to that derivation shows up here first.
TEST_F(PrinterSectionsTest, EachSectionOpensOnTheTypeItsStoredPrinterSays) {
    struct Case {
        const char* name;
        // A missing value and an empty string are kept apart here because the inventory settings
        // can store either, and both have to lead to the same type.
        std::optional<QString> printer;
        std::optional<QString> address;
        const char* record;     // invoice and cash sections
        const char* inventory;  // inventory section
    };
    // The table fixes the order of the tests on name and address. The exact name "Sunmi" wins even
    // when an address is stored. Otherwise a non-empty address means bluetooth, even with no name.
    // Otherwise any other non-empty name means system, "Ninguna" and lower-case "sunmi" included.
    // With neither, the invoice and cash sections open on bluetooth and the inventory section on
    // system. An empty address counts as none.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, "bluetooth", "system"},
        {"an empty name", QString(), QString(), "bluetooth", "system"},
        {"the device printer", QStringLiteral("Sunmi"), std::nullopt, "sunmi", "sunmi"},
        {"the device printer with an address", QStringLiteral("Sunmi"), QStringLiteral("AA:BB"), "sunmi", "sunmi"},
        {"a paired device", QStringLiteral("MTP-II"), QStringLiteral("AA:BB"), "bluetooth", "bluetooth"},
        {"a nameless paired device", QString(), QStringLiteral("AA:BB"), "bluetooth", "bluetooth"},
        {"a system printer", QStringLiteral("Caja"), QString(), "system", "system"},
        {"a printer of another computer", QStringLiteral("Bodega"), std::nullopt, "system", "system"},
        {"\"Ninguna\" as older records hold it", QStringLiteral("Ninguna"), std::nullopt, "system", "system"},
        {"\"sunmi\" in lower case", QStringLiteral("sunmi"), std::nullopt, "system", "system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillingSettingsModel invoices = billingRecord();
        // A missing name becomes an empty one for invoices and cash, so for them the first two
        // cases differ only in the address: null in one, empty in the other. The inventory name
        // below is passed on as it is, null included.
        invoices.printerName = c.printer.value_or(QString());
        invoices.printerMacAddress = c.address;
        ASSERT_TRUE(billing().saveSettings(invoices).ok());
        ClosingPreviewModel cash = closingRecord();
        cash.printerName = c.printer.value_or(QString());
        cash.printerMacAddress = c.address;
        ASSERT_TRUE(closing().save(cash).ok());
        ASSERT_TRUE(general().updateInventoryPrinterName(c.printer).ok());
        ASSERT_TRUE(general().updateInventoryPrinterMacAddress(c.address).ok());

        for (PrinterFamily family : {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory}) {
            PrinterSection* section = showSection(family);
            EXPECT_EQ(section->printerType(),
                      QLatin1String(family == PrinterFamily::inventory ? c.inventory : c.record))
                << int(family);
            // The type list has to agree with the type the section reports, or the user would see
            // one type while another is in force.
            EXPECT_EQ(typeList()->currentIndex(), typeList()->findData(section->printerType()));
            leave(section);
        }
    }
    EXPECT_EQ(changes, 0);  // opening stores nothing
}

// Choosing the "no printer" entry clears the record but not the type on screen. The type is worked
// out again only by a new section, which finds neither name nor address and so opens on bluetooth,
// the default for invoices.
TEST_F(PrinterSectionsTest, ChoosingNingunaStoresAnEmptyNameAndTheNextSectionOpensOnBluetooth) {
    BillingSettingsModel stored = billingRecord();
    stored.printerName = QStringLiteral("Caja");
    ASSERT_TRUE(billing().saveSettings(stored).ok());
    auto* section = showBilling();
    ASSERT_EQ(section->printerType(), QStringLiteral("system"));
    EXPECT_EQ(systemList()->currentText(), QStringLiteral("Caja"));
    // Entry 0 is "Ninguna"; the installed printers follow it, so "Caja" is 1 and "Oficina" is 2.
    chooseSystemPrinter(0);
    EXPECT_EQ(billingRecord().printerName, QString());
    // An optional without a value does not equal QString(), so this asks for an address stored as
    // empty text, not for a null one.
    EXPECT_EQ(billingRecord().printerMacAddress, QString());
    EXPECT_EQ(section->printerType(), QStringLiteral("system"));  // the type stays while the section lives
    EXPECT_EQ(toastText(), QString());                            // the invoice section is silent here
    leave(section);
    EXPECT_EQ(showBilling()->printerType(), QStringLiteral("bluetooth"));
}

// Choosing the device type needs no further choice, so it is stored at once. System and bluetooth
// name no printer until one is picked from a list or paired, so switching to them has to leave the
// stored "Sunmi" alone. Otherwise a look at another type would lose the printer in use.
TEST_F(PrinterSectionsTest, TheDeviceTypeIsStoredAtOnceAndTheOtherTypesStoreNothing) {
    for (PrinterFamily family : {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory}) {
        SCOPED_TRACE(int(family));
        PrinterSection* section = showSection(family);
        const int before = changes;
        chooseType(PrinterType::sunmi);
        // Reads the store anew on each call, so it shows what was written and not what the section
        // holds in memory. The result is optional because the inventory name can be null.
        const auto storedName = [&]() -> std::optional<QString> {
            switch (family) {
                case PrinterFamily::invoices:
                    return billingRecord().printerName;
                case PrinterFamily::cash:
                    return closingRecord().printerName;
                case PrinterFamily::inventory:
                    break;
            }
            return generalRecord().inventoryPrinterName;
        };
        EXPECT_EQ(storedName(), QStringLiteral("Sunmi"));
        EXPECT_EQ(find<QWidget>("printerTypePanel")->isVisible(), false);
        // All three records are kept for comparison, not just the one of the open section, so a
        // write that lands in another section's record is noticed too.
        const auto general = inventoryPrinter();
        const BillingSettingsModel invoices = billingRecord();
        const ClosingPreviewModel cash = closingRecord();
        const int afterSunmi = changes;
        for (PrinterType type : {PrinterType::system, PrinterType::bluetooth}) chooseType(type);
        EXPECT_EQ(changes, afterSunmi);
        EXPECT_EQ(inventoryPrinter(), general);
        EXPECT_EQ(billingRecord(), invoices);
        EXPECT_EQ(closingRecord(), cash);
        // For invoices and cash, name and address belong to one record and have to arrive as a
        // single change. The inventory printer is made of separate settings, so the number of its
        // changes is left open.
        if (family != PrinterFamily::inventory) {
            EXPECT_EQ(afterSunmi, before + 1);
        }
        leave(section);
        // Reopens on the device printer, since that is what is stored.
        section = showSection(family);
        EXPECT_EQ(section->printerType(), QStringLiteral("sunmi"));
        leave(section);
    }
    // No address has two stored forms: empty text in the invoice record, null in the inventory
    // settings. Code that reads them has to accept both.
    EXPECT_EQ(billingRecord().printerMacAddress, QString());
    EXPECT_EQ(generalRecord().inventoryPrinterMacAddress, std::nullopt);
}

// "Bodega" is stored but is not among the printers this computer lists. The section has to show
// its first entry without treating that as a choice: if filling the list counted as one, just
// opening the page would erase a printer that was set up on another computer.
TEST_F(PrinterSectionsTest, AStoredPrinterThatIsNotInstalledShowsTheFirstEntryAndStaysStored) {
    BillingSettingsModel invoices = billingRecord();
    invoices.printerName = QStringLiteral("Bodega");
    ASSERT_TRUE(billing().saveSettings(invoices).ok());
    ASSERT_TRUE(general().updateInventoryPrinterName(QStringLiteral("Bodega")).ok());
    const struct {
        PrinterFamily family;
        const char* shown;
    } cases[] = {{PrinterFamily::invoices, "Ninguna"}, {PrinterFamily::inventory, "Sin configurar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        PrinterSection* section = showSection(c.family);
        // A name without an address is enough to open on the system type, so the list is there
        // without the type being chosen first.
        ASSERT_EQ(section->printerType(), QStringLiteral("system"));
        ASSERT_NE(systemList(), nullptr);
        EXPECT_EQ(systemList()->currentText(), QLatin1String(c.shown));
        QStringList entries;
        for (int i = 0; i < systemList()->count(); ++i) entries << systemList()->itemText(i);
        // The missing printer is not added to the list either. The first entry is worded
        // differently in each section, while the installed printers after it are the same.
        EXPECT_EQ(entries, (QStringList{QLatin1String(c.shown), "Caja", "Oficina"}));
        leave(section);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(billingRecord().printerName, QStringLiteral("Bodega"));
    EXPECT_EQ(generalRecord().inventoryPrinterName, QStringLiteral("Bodega"));
}

// Each case opens a new section, makes one choice and checks the message, how long it stays and
// the stored fields. It then puts the stores back, so that no case starts from the printer of the
// one before.
TEST_F(PrinterSectionsTest, EveryChoiceStoresItsFieldsAndIsConfirmedInTheSectionsOwnWords) {
    struct Case {
        PrinterFamily family;
        PrinterChoice choice;
        QString message;  // empty: none
    };
    const QString paired = QStringLiteral("✅ Impresora vinculada: MTP-II");
    // The cash section confirms each of its choices. The invoice section says nothing when a
    // system printer is chosen or a device is unpaired, and the inventory section nothing on
    // unpairing. Inventory has no automatic printing, hence no such case. The device type is
    // missing from the table because the next test covers its message.
    const Case cases[] = {
        {PrinterFamily::invoices, PrinterChoice::autoPrint, kSaved},
        {PrinterFamily::invoices, PrinterChoice::paperSize, kSaved},
        {PrinterFamily::invoices, PrinterChoice::systemPrinter, {}},
        {PrinterFamily::invoices, PrinterChoice::pair, paired},
        {PrinterFamily::invoices, PrinterChoice::unpair, {}},
        {PrinterFamily::cash, PrinterChoice::autoPrint, kSaved},
        {PrinterFamily::cash, PrinterChoice::paperSize, kSaved},
        {PrinterFamily::cash, PrinterChoice::systemPrinter, QStringLiteral("Impresora de sistema seleccionada")},
        {PrinterFamily::cash, PrinterChoice::pair, QStringLiteral("Impresora vinculada: MTP-II")},
        {PrinterFamily::cash, PrinterChoice::unpair, QStringLiteral("Impresora desvinculada")},
        {PrinterFamily::inventory, PrinterChoice::paperSize, kSaved},
        {PrinterFamily::inventory, PrinterChoice::systemPrinter, kSaved},
        {PrinterFamily::inventory, PrinterChoice::pair, paired},
        {PrinterFamily::inventory, PrinterChoice::unpair, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.family) << "/" << int(c.choice));
        PrinterSection* section = showSection(c.family);
        toast->clear();
        switch (c.choice) {
            case PrinterChoice::autoPrint:
                click(find<QAbstractButton>("printerAutoPrint"));
                break;
            case PrinterChoice::paperSize:
                click(find<QRadioButton>("paper_58mm"));
                break;
            case PrinterChoice::systemPrinter:
                chooseType(PrinterType::system);
                // Changing the type may bring up a message of its own; clearing it leaves only the
                // answer to the choice from the list, which for invoices has to be none.
                toast->clear();
                chooseSystemPrinter(2);
                break;
            case PrinterChoice::pair:
                chooseType(PrinterType::bluetooth);
                // The order matters: the scan has to be running before the scanner reports a
                // device, and the events have to settle before the button of the first found
                // device can be clicked.
                click(find<QAbstractButton>("bluetoothScan"));
                scanner->see(QStringLiteral("MTP-II"), QStringLiteral("66:55:44:33:22:11"));
                settle();
                click(find<QAbstractButton>("bluetoothDevice0"));
                break;
            case PrinterChoice::unpair:
                chooseType(PrinterType::bluetooth);
                click(find<QAbstractButton>("bluetoothScan"));
                scanner->see(QStringLiteral("MTP-II"), QStringLiteral("66:55:44:33:22:11"));
                settle();
                click(find<QAbstractButton>("bluetoothDevice0"));
                // Nothing is stored when the case starts, so a device is paired first. Its
                // confirmation is cleared here, or it would be taken for a message about
                // unpairing.
                toast->clear();
                click(find<QAbstractButton>("bluetoothUnpair"));
                break;
            case PrinterChoice::sunmi:
                break;
        }
        EXPECT_EQ(toastText(), c.message);
        // The message has to last exactly as long as its confirmation says. With a time of 2000
        // ms, for example, it is still there after 1999 ms and gone after 2001 ms. An empty
        // message has no time to check.
        if (!c.message.isEmpty()) {
            const auto expected = confirmationOf(c.family, c.choice, QStringLiteral("MTP-II"));
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(toast->kind(), ToastKind::success);
            pass(expected->shown - 1ms);
            EXPECT_EQ(toastText(), c.message);
            pass(2ms);
            EXPECT_EQ(toastText(), QString());
        }

        // What the choice left stored, in the section's own record.
        struct Fields {
            // One shape for the three records lets the checks below be written once per choice and
            // not once per family and choice.
            bool autoPrint;
            QString paper;
            std::optional<QString> name, address;
        };
        Fields now{};
        switch (c.family) {
            case PrinterFamily::invoices:
                now = {billingRecord().autoPrint, billingRecord().paperSize, billingRecord().printerName,
                       billingRecord().printerMacAddress};
                break;
            case PrinterFamily::cash:
                now = {closingRecord().autoPrint, closingRecord().paperSize, closingRecord().printerName,
                       closingRecord().printerMacAddress};
                break;
            case PrinterFamily::inventory:
                // The inventory settings have no automatic printing, so false only fills the
                // place; no inventory case looks at it.
                now = {false, generalRecord().inventoryPaperSize, generalRecord().inventoryPrinterName,
                       generalRecord().inventoryPrinterMacAddress};
                break;
        }
        const bool inventory = c.family == PrinterFamily::inventory;
        // What "no printer" looks like in the store: null for inventory, an empty string for the
        // other two. The two do not compare equal, so a section that writes the wrong form fails
        // here.
        const std::optional<QString> none = inventory ? std::nullopt : std::optional<QString>(QString());
        switch (c.choice) {
            case PrinterChoice::autoPrint:
                EXPECT_TRUE(now.autoPrint);
                break;
            case PrinterChoice::paperSize:
                EXPECT_EQ(now.paper, QStringLiteral("58mm"));
                EXPECT_TRUE(find<QRadioButton>("paper_58mm")->isChecked());
                break;
            case PrinterChoice::systemPrinter:
                EXPECT_EQ(now.name, QStringLiteral("Oficina"));
                // Choosing a system printer has to store "no address" along with the name. An
                // address left over from a paired device would make the next section open on
                // bluetooth, as the first test shows.
                EXPECT_EQ(now.address, none);
                break;
            case PrinterChoice::pair:
                EXPECT_EQ(now.name, QStringLiteral("MTP-II"));
                EXPECT_EQ(now.address, QStringLiteral("66:55:44:33:22:11"));
                EXPECT_EQ(pairedText(), QStringLiteral("Vinculada: MTP-II\nMAC: 66:55:44:33:22:11"));
                EXPECT_TRUE(find<QWidget>("bluetoothUnpair")->isVisible());
                break;
            case PrinterChoice::unpair:
                EXPECT_EQ(now.name, none);
                EXPECT_EQ(now.address, none);
                EXPECT_EQ(pairedText(), QStringLiteral("Ninguna impresora vinculada"));
                EXPECT_FALSE(find<QWidget>("bluetoothUnpair")->isVisible());
                // The type stays while the section is open, even for inventory, which would open
                // on system if it were shown again with nothing stored.
                EXPECT_EQ(section->printerType(), QStringLiteral("bluetooth"));
                break;
            case PrinterChoice::sunmi:
                break;
        }
        leave(section);
        // Back to nothing stored for the next case.
        ASSERT_TRUE(billing().saveSettings(BillingSettingsModel{}).ok());
        ASSERT_TRUE(closing().save(ClosingPreviewModel{}).ok());
        ASSERT_TRUE(general().updateInventoryPrinterName(std::nullopt).ok());
        ASSERT_TRUE(general().updateInventoryPrinterMacAddress(std::nullopt).ok());
        // The paper size is a setting apart from the inventory printer, so clearing name and
        // address does not bring it back from 58mm.
        ASSERT_TRUE(general().updateInventoryPaperSize(QStringLiteral("A4")).ok());
    }
}

// In the cash section, choosing the device type is itself the choice of a printer, so it is
// confirmed at once, with its own message and not the general saved text.
TEST_F(PrinterSectionsTest, TheCashSectionNamesTheDevicePrinterWhenItsTypeIsChosen) {
    showCash();
    chooseType(PrinterType::sunmi);
    EXPECT_EQ(toastText(), QStringLiteral("Impresora Sunmi seleccionada"));
    EXPECT_EQ(closingRecord().printerName, QStringLiteral("Sunmi"));
    EXPECT_EQ(closingRecord().printerMacAddress, QString());
}

// Writes to one table at a time are made to fail while its section is open. Both a paper choice
// and a type choice then have to show the reason given by the database, and no success message may
// take its place.
TEST_F(PrinterSectionsTest, ARefusedStoreShowsTheErrorInsteadOfAConfirmationAndTheStoredValueStays) {
    const struct {
        PrinterFamily family;
        const char* table;
    } cases[] = {{PrinterFamily::invoices, "billing_settings"},
                 {PrinterFamily::cash, "closing_settings_table"},
                 {PrinterFamily::inventory, "general_settings_table"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        PrinterSection* section = showSection(c.family);
        refuseWrites(QString::fromLatin1(c.table));
        for (const char* step : {"paper", "sunmi"}) {
            SCOPED_TRACE(step);
            toast->clear();
            // A radio button checks itself when clicked, before anything is stored. After the
            // refusal the section has to move the mark back to the stored paper, which is checked
            // below the loop.
            if (QLatin1String(step) == QLatin1String("paper"))
                click(find<QRadioButton>("paper_44mm"));
            else
                chooseType(PrinterType::sunmi);
            EXPECT_NE(toastText(), kSaved);
            EXPECT_NE(toastText(), QStringLiteral("Impresora Sunmi seleccionada"));
            EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
            EXPECT_EQ(toast->kind(), ToastKind::error);
        }
        // The paper shown is the one stored, not the one refused.
        EXPECT_FALSE(find<QRadioButton>("paper_44mm")->isChecked());
        leave(section);
        // The triggers have the same names for each table, so they have to go before the next case
        // sets up its own.
        database->connection().execute(QStringLiteral("DROP TRIGGER refuse_update"));
        database->connection().execute(QStringLiteral("DROP TRIGGER refuse_insert"));
    }
    // The values the records had before the refused writes. With no printer chosen, the cash name
    // reads "Ninguna" and the inventory name is null.
    EXPECT_EQ(billingRecord().paperSize, QStringLiteral("80mm"));
    EXPECT_EQ(closingRecord().printerName, QStringLiteral("Ninguna"));
    EXPECT_EQ(generalRecord().inventoryPrinterName, std::nullopt);
}

// Lists the names it is given only once the test opens its gate.
class GatedPrinting final : public platform::Printing {
public:
    // A promise gives out its future only once, so it is taken here and shared; the shared one can
    // be waited on by several listings at a time.
    explicit GatedPrinting(QStringList names) : _names(std::move(names)), _gate(_open.get_future().share()) {}
    // Call this once per object: a promise that already has its value throws when it is set again.
    void open() { _open.set_value(); }

    std::vector<platform::PrinterInfo> listPrinters() override {
        // Blocks the calling thread until the gate opens. Once open it stays open, so later
        // listings return at once; a test that needs a closed gate again has to make a new object.
        _gate.wait();
        std::vector<platform::PrinterInfo> printers;
        for (const QString& name : _names) {
            platform::PrinterInfo printer;
            printer.name = name;
            printers.push_back(printer);
        }
        return printers;
    }
    platform::PrintResult printPdf(const QString&, const QString&, const QString&, const QSizeF&) override {
        return {};
    }

private:
    QStringList _names;
    // Has to stay declared before _gate, because members are initialised in this order and _gate
    // is made from it.
    std::promise<void> _open;
    std::shared_future<void> _gate;
};

// An empty answer, a failure and no answer in time have to look the same to the user. Invoices and
// cash then show an explanation in place of the list, while inventory keeps its list with the
// single entry "Sin configurar".
TEST_F(PrinterSectionsTest, APrinterListThatIsEmptyFailingOrLateShowsTheBoxOrSinConfigurarAlone) {
    enum class Service { empty, failing, late };
    for (Service service : {Service::empty, Service::failing, Service::late}) {
        for (PrinterFamily family : {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory}) {
            SCOPED_TRACE(testing::Message() << int(service) << "/" << int(family));
            std::shared_ptr<GatedPrinting> gated;
            // Serves both the empty and the failing service: it lists no printers as it stands,
            // and fails only after failListing has been called.
            auto failing = std::make_shared<FakePrinting>();
            if (service == Service::late) {
                // Each family gets its own closed gate, since the one before was opened at the end
                // of its round.
                gated = std::make_shared<GatedPrinting>(QStringList{"Caja"});
                registry.provide<platform::Printing>(gated);
            } else {
                if (service == Service::failing) failing->failListing(QStringLiteral("cupsd no responde"));
                registry.provide<platform::Printing>(failing);
            }
            PrinterSection* section = nullptr;
            switch (family) {
                case PrinterFamily::invoices:
                    section = show(new BillingPrinterSection(settingsPagesDeps(context), billingRecord(), {}));
                    break;
                case PrinterFamily::cash:
                    section = show(new CashPrinterSection(settingsPagesDeps(context), closingRecord(), {}));
                    break;
                case PrinterFamily::inventory:
                    section = show(new InventoryPrinterSection(settingsPagesDeps(context)));
                    break;
            }
            chooseType(PrinterType::system);
            if (service == Service::late) {
                // Checks both sides of the limit: one millisecond before it the section still
                // shows that it is loading, and at the limit itself it gives up.
                pass(kPrinterListLimit - 1ms);
                EXPECT_TRUE(section->isLoadingPrinters());
                EXPECT_NE(find<QWidget>("systemPrintersLoading"), nullptr);
                pass(1ms);
            } else {
                loaded(section);
            }
            EXPECT_FALSE(section->isLoadingPrinters());
            EXPECT_TRUE(section->systemPrinters().isEmpty());
            const bool inventory = family == PrinterFamily::inventory;
            EXPECT_EQ(find<QWidget>("printerInfoBox") != nullptr, !inventory);
            if (inventory) {
                ASSERT_NE(systemList(), nullptr);
                EXPECT_EQ(systemList()->count(), 1);
                EXPECT_EQ(systemList()->currentText(), QStringLiteral("Sin configurar"));
            } else {
                EXPECT_EQ(systemList(), nullptr);
                EXPECT_TRUE(find<QLabel>("printerInfoText")->text().startsWith("No se encontraron impresoras"));
            }
            if (gated) {
                // The answer that comes after the limit is dropped.
                gated->open();
                // First the released listing has to finish on its pool thread, then the event loop
                // has to run so that a late result could reach the section. Without both steps the
                // check below would pass before the answer had arrived.
                QThreadPool::globalInstance()->waitForDone();
                settle();
                EXPECT_TRUE(section->systemPrinters().isEmpty());
            }
            leave(section);
        }
    }
    EXPECT_EQ(changes, 0);
}

// All three sections are closed while the gate is shut, so any listing they have begun ends only
// after they are gone. Its answer must not touch a section that no longer exists, store a printer
// or show a message.
TEST_F(PrinterSectionsTest, LeavingWhileThePrinterListLoadsChangesNothing) {
    auto gated = std::make_shared<GatedPrinting>(QStringList{"Caja"});
    registry.provide<platform::Printing>(gated);
    for (PrinterFamily family : {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory}) {
        QWidget* section = nullptr;
        switch (family) {
            case PrinterFamily::invoices:
                section = show(new BillingPrinterSection(settingsPagesDeps(context), billingRecord(), {}));
                break;
            case PrinterFamily::cash:
                section = show(new CashPrinterSection(settingsPagesDeps(context), closingRecord(), {}));
                break;
            case PrinterFamily::inventory:
                section = show(new InventoryPrinterSection(settingsPagesDeps(context)));
                break;
        }
        leave(section);
    }
    // Taken after the sections are closed and before the gate opens, so a difference can come only
    // from the late answer or the time limit.
    const auto general = inventoryPrinter();
    gated->open();
    QThreadPool::globalInstance()->waitForDone();
    // Lets the loading limit run out as well, so that both the answer and the timer have had their
    // turn without a section.
    pass(kPrinterListLimit);
    EXPECT_EQ(toastText(), QString());
    EXPECT_EQ(inventoryPrinter(), general);
    EXPECT_EQ(window->findChildren<PrinterSection*>().size(), 0);
}

// A found device is known by its address, not its name. A new name replaces the old one in place,
// so the entries do not move under the user's finger, and an empty name never replaces a known
// one.
TEST(PrinterChoices, FoundDevicesAreUpdatedInPlaceAndNamelessOnesStay) {
    std::vector<platform::BleDevice> found;
    struct Step {
        platform::BleDevice seen;
        // The result expected from the merge: true only if the list now differs, which tells the
        // caller whether there is anything new to show.
        bool changed;
    };
    const Step steps[] = {
        {{"", "AA"}, true},           // nameless: listed
        {{"MTP-II", "BB"}, true},     // a second device after it
        {{"Tiquetera", "AA"}, true},  // the first one's name arrives: same place
        {{"", "AA"}, false},          // a nameless echo keeps the name
        {{"MTP-II", "BB"}, false},    // the same again
        {{"MTP-III", "BB"}, true},    // renamed in place
    };
    // The steps share one list and build on each other, so their order counts: the fourth can keep
    // "Tiquetera" only because the third brought that name.
    for (const Step& step : steps)
        EXPECT_EQ(mergeFoundDevice(found, step.seen), step.changed) << step.seen.name.toStdString();
    const std::vector<platform::BleDevice> expected{{"Tiquetera", "AA"}, {"MTP-III", "BB"}};
    EXPECT_EQ(found, expected);
    // The replacement name is made only for showing. The list itself keeps the empty name, so a
    // real one can still take its place later.
    EXPECT_EQ(foundDeviceName({"", "CC"}), QStringLiteral("Desconocido"));
}

}  // namespace
