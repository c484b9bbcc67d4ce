// The three printer sections in each connection type, in their settings
// cards, over a database of their own in the temporary folder, with two
// system printers and a Bluetooth scanner that finds two devices.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "platform/plugin_registry.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printers/billing_printer_section.h"
#include "presentation/screens/settings/printers/cash_printer_section.h"
#include "presentation/screens/settings/printers/inventory_printer_section.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/utils/shell_colors.h"
#include "support/fakes/fake_ble_scanner.h"
#include "support/fakes/fake_printing.h"

#include <QAbstractButton>
#include <QDir>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds a list of scenes, each pairing a build step that fills a window with a ready check that
// tells when it can be pictured. The scenes share one lazily made shop, whose fakes and database
// stay as the last scene left them. A table of sections is crossed with a table of printers: the
// build step stores the printer first, then makes the section from the stored settings and places
// it on a page. The placed section is remembered in a file-wide pointer, which the ready checks
// read.
struct Shop {
    AppContext context;
    platform::PluginRegistry registry;
    std::shared_ptr<FakeBleScanner> scanner = std::make_shared<FakeBleScanner>();
    std::shared_ptr<FakePrinting> printing =
        std::make_shared<FakePrinting>(QStringList{"EPSON TM-T20III (Caja principal)", "HP LaserJet Oficina"});
};

// Made on the first call and never deleted, so references taken from its context into section
// callbacks stay usable until the process ends. The static database sits inside the initialiser
// and is only lent to the context.
Shop& shop() {
    static Shop* made = [] {
        auto* s = new Shop;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-printer-settings-scenes");
        // Clearing the folder comes before the database is opened, so settings saved by an earlier
        // run can't leak into the pictures. The folder is then made again, because SQLite creates
        // a missing file but not a missing directory.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        s->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        // The fakes are registered under their interface types, while the shop keeps the concrete
        // pointers so that scenes can still steer them, with see() on the scanner and setNames()
        // on the printing.
        s->registry.provide<platform::BleScanner>(s->scanner);
        s->registry.provide<platform::Printing>(s->printing);
        usePluginRegistry(s->context, &s->registry);
        return s;
    }();
    return *made;
}

// The stored printer of the scene's family, which decides the type shown.
struct Stored {
    QString name;
    // Empty for printers that are not reached over Bluetooth. The store functions write it even
    // then, so an address left by an earlier scene doesn't survive next to a new name.
    QString address;
};

// Starts from the current record and changes only the printer fields and automatic printing, so
// the other billing settings keep their values. The state must already hold a value, since it is
// dereferenced without a check.
void storeInvoices(const Stored& stored) {
    BillingSettingsNotifier& billing = shop().context.read(billingSettingsProvider);
    BillingSettingsModel record = *billing.state().value();
    record.printerName = stored.name;
    record.printerMacAddress = stored.address;
    record.autoPrint = true;
    billing.saveSettings(record);
}

void storeCash(const Stored& stored) {
    ClosingSettingsNotifier& closing = shop().context.read(closingSettingsProvider);
    ClosingPreviewModel record = *closing.state().value();
    record.printerName = stored.name;
    record.printerMacAddress = stored.address;
    // Fixed for the cash scenes, whichever printer is stored, so their pictures don't depend on
    // the default paper size.
    record.paperSize = QStringLiteral("58mm");
    closing.save(record);
}

// Unlike the other two families, this one has a separate setter for each field, and an unset field
// is nullopt rather than an empty string. For the system printer the name is passed on and the
// empty address becomes nullopt.
void storeInventory(const Stored& stored) {
    GeneralSettingsNotifier& general = shop().context.read(generalSettingsProvider);
    general.updateInventoryPrinterName(stored.name.isEmpty() ? std::nullopt : std::optional<QString>(stored.name));
    general.updateInventoryPrinterMacAddress(stored.address.isEmpty() ? std::nullopt
                                                                      : std::optional<QString>(stored.address));
}

// Becomes null by itself when the section is destroyed with its window, so a ready check that runs
// late sees null and not a dangling pointer.
QPointer<QWidget> shown;

// `section` in its settings card on a scrolling page, with a toast.
void place(QWidget& window, QWidget* section, const QString& icon, const QString& title, const QString& subtitle) {
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("printerScenePage"));
    // A plain QWidget paints a style sheet background only with this attribute. The selector on
    // the object name keeps the colour from spreading to the card and the section inside.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#printerScenePage { background: %1; }").arg(look::surface(page).name()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 24);
    const SettingsCardSpec spec{QStringLiteral("printerSceneCard"), icon, settings_colors::kIndigo, title, subtitle};
    column->addWidget(new ExpandableSettingsCard(spec, section, true, page));
    // Takes up the spare height, so the card stays at the top with its natural size instead of
    // being stretched over the page.
    column->addStretch();
    scroll->setWidget(page);
    window.layout()->addWidget(scroll);
    // Created after the page, with the window as parent, so both belong to the window and are
    // stacked above the page.
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shown = section;
}

// Hands the section a copy of the settings as they are at this moment, so the printer has to be
// stored before this runs. The window parameter is unused here; it only gives the section makers
// one signature for the Family table.
QWidget* invoices(QWidget&) {
    BillingSettingsNotifier& billing = shop().context.read(billingSettingsProvider);
    return new BillingPrinterSection(
        settingsPagesDeps(shop().context), *billing.state().value(),
        [&billing](const BillingSettingsModel& changed) { return billing.saveSettings(changed); });
}

QWidget* cash(QWidget&) {
    ClosingSettingsNotifier& closing = shop().context.read(closingSettingsProvider);
    return new CashPrinterSection(settingsPagesDeps(shop().context), *closing.state().value(),
                                  [&closing](const ClosingPreviewModel& changed) { return closing.save(changed); });
}

QWidget* inventory(QWidget&) { return new InventoryPrinterSection(settingsPagesDeps(shop().context)); }

// Once the section has its system printers.
bool loaded() {
    auto* section = qobject_cast<PrinterSection*>(shown.data());
    return section && !section->isLoadingPrinters();
}

// A scan under way that has found a named and a nameless device.
bool scanning() {
    // Waits for the system printers first, so the scan starts on a section that has finished
    // loading.
    if (!loaded()) return false;
    auto* scan = shown->findChild<QAbstractButton*>(QStringLiteral("bluetoothScan"));
    if (!scan) return false;
    // Written to stand repeated calls: an enabled button means no scan is running, so it is
    // clicked and the devices are reported. Once the scan has disabled it, later calls skip this
    // block and just return true.
    if (scan->isEnabled()) {
        scan->click();
        // Carries the same address as the stored Bluetooth printer, so the scan finds the one
        // already paired, under a longer name. The click has to come first, so that there is a
        // scan to report to.
        shop().scanner->see(QStringLiteral("MTP-II <Tiquetera>"), QStringLiteral("66:55:44:33:22:11"));
        shop().scanner->see(QString(), QStringLiteral("0F:1E:2D:3C:4B:5A"));
    }
    return true;
}

struct Family {
    const char* key;
    QWidget* (*make)(QWidget&);
    void (*store)(const Stored&);
    QString icon, title, subtitle;
};

}  // namespace

std::vector<Scene> printerSettingsScenes() {
    const Family families[] = {
        {"billing", invoices, storeInvoices, QStringLiteral("print"), QStringLiteral("Impresora predeterminada"),
         QStringLiteral("Impresión automática, conexión y tamaño de papel")},
        {"cash", cash, storeCash, QStringLiteral("print"), QStringLiteral("Configuración de impresión"),
         QStringLiteral("Selecciona la impresora para reportes de caja")},
        {"inventory", inventory, storeInventory, QStringLiteral("print"), QStringLiteral("Impresión"),
         QStringLiteral("Impresora y tamaño de papel para reportes de inventario")},
    };
    // One row for each connection type. `type` ends the scene name, `what` ends its description,
    // and `scan` picks the ready check that also starts a scan.
    const struct {
        const char* type;
        Stored stored;
        const char* what;
        bool scan;
    } types[] = {
        {"bluetooth",
         {QStringLiteral("MTP-II"), QStringLiteral("66:55:44:33:22:11")},
         "a paired printer, scanning",
         true},
        {"system", {QStringLiteral("HP LaserJet Oficina"), QString()}, "a system printer chosen", false},
        {"sunmi", {QStringLiteral("Sunmi"), QString()}, "the built-in printer", false},
    };
    std::vector<Scene> list;
    for (const Family& family : families) {
        // Three families times three types give nine scenes, named like
        // "printers:billing-bluetooth" or "printers:cash-sunmi".
        for (const auto& type : types) {
            Scene scene;
            scene.name = QStringLiteral("printers:%1-%2").arg(QLatin1String(family.key), QLatin1String(type.type));
            scene.description = QStringLiteral("the %1 printer section with %2")
                                    .arg(QLatin1String(family.key), QLatin1String(type.what));
            // Copied because the build step runs after this function has returned, when both
            // tables are gone. Capturing the loop references would leave them dangling.
            const Stored stored = type.stored;
            const Family f = family;
            scene.build = [f, stored](QWidget& window) {
                // Storing comes before making, since the billing and cash sections get their
                // settings as a copy when they are constructed.
                f.store(stored);
                place(window, f.make(window), f.icon, f.title, f.subtitle);
            };
            scene.ready = type.scan ? scanning : loaded;
            list.push_back(std::move(scene));
        }
    }
    list.push_back({QStringLiteral("printers:billing-no-printers"),
                    QStringLiteral("the invoice printer section on a computer without printers"),
                    [](QWidget& window) {
                        // The fake is shared by the whole shop, so the empty list also holds for
                        // sections built afterwards; the two scenes that empty it stand last. The
                        // stored name "Bodega" then matches no listed printer.
                        shop().printing->setNames({});
                        storeInvoices({QStringLiteral("Bodega"), QString()});
                        place(window, invoices(window), QStringLiteral("print"),
                              QStringLiteral("Impresora predeterminada"),
                              QStringLiteral("Impresión automática, conexión y tamaño de papel"));
                    },
                    loaded});
    list.push_back({QStringLiteral("printers:inventory-no-printers"),
                    QStringLiteral("the inventory printer section on a computer without printers"),
                    [](QWidget& window) {
                        // No printer is stored here, so the section shows what the shop's database
                        // holds at that point.
                        shop().printing->setNames({});
                        place(window, inventory(window), QStringLiteral("print"), QStringLiteral("Impresión"),
                              QStringLiteral("Impresora y tamaño de papel para reportes de inventario"));
                    },
                    loaded});
    return list;
}
