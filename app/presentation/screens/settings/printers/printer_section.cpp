/*
 * Builds and runs the printer settings that the sections have in common. A subclass reads and
 * writes the record through _stored and the _store methods, starts _loadPrinters and calls
 * _buildContent with the type to open on. Each choice that is kept goes from a widget callback to
 * a _store method and then to _after, which shows the stored values again and reports the outcome.
 * The printer listing runs on its own and may end before or after the content is built, so both
 * sides can hand the list to the system panel.
 */
#include "presentation/screens/settings/printers/printer_section.h"

#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/screens/settings/printers/bluetooth_printer_panel.h"
#include "presentation/screens/settings/printers/printer_section_parts.h"
#include "presentation/screens/settings/printers/system_printer_panel.h"
#include "presentation/screens/settings/printers/system_printers_loader.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QComboBox>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString bluetoothHeading(PrinterFamily family) {
    return family == PrinterFamily::cash ? QStringLiteral("Búsqueda y Vinculación Bluetooth")
                                         : QStringLiteral("Búsqueda y Vinculación");
}

// Each section records a scan that cannot start in its own words.
void recordScanFailure(PrinterFamily family, const QString& error) {
    // Invoices leave a debug line and a log entry, cash only the debug line, inventory only the
    // log entry.
    switch (family) {
        case PrinterFamily::invoices:
            LogSink::debug(QStringLiteral("Error escaneando: ") + error);
            LogSink::log(QStringLiteral("Error escaneando BT: ") + error, error);
            break;
        case PrinterFamily::cash:
            LogSink::debug(QStringLiteral("Error escaneando: ") + error);
            break;
        case PrinterFamily::inventory:
            LogSink::log(QStringLiteral("Error escaneando BT (inventario): ") + error, error);
            break;
    }
}

}  // namespace

// The type set here holds only until _buildContent replaces it with the one the subclass passes.
PrinterSection::PrinterSection(SettingsPagesDeps deps, PrinterFamily family, QWidget* parent)
    : QWidget(parent),
      _deps(std::move(deps)),
      _family(family),
      _printerType(family == PrinterFamily::inventory ? PrinterType::system : PrinterType::bluetooth) {}

PrinterSection::~PrinterSection() = default;

const std::vector<platform::BleDevice>& PrinterSection::foundDevices() const {
    // Static, because a reference is returned and there is no panel to ask before the content is
    // built.
    static const std::vector<platform::BleDevice> none;
    return _bluetooth ? _bluetooth->foundDevices() : none;
}

bool PrinterSection::isScanning() const { return _bluetooth && _bluetooth->isScanning(); }

void PrinterSection::_loadPrinters() {
    QPointer<PrinterSection> self(this);
    std::shared_ptr<platform::Printing> printing = _deps.printing();
    Timers& timers = _deps.timers.get();
    const bool logged = _family == PrinterFamily::invoices;
    // A coroutine copies its parameters into its own frame, but captures stay in the lambda
    // object, which dies when _loadPrinters returns. So everything it needs after the wait comes
    // in as a parameter and nothing is captured.
    auto load = [](QPointer<PrinterSection> section, std::shared_ptr<platform::Printing> service, Timers& clock,
                   bool log) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QStringList>> listing = loadSystemPrinters(std::move(service), clock);
        const std::optional<QStringList> printers = co_await std::move(listing);
        if (!section) co_return;  // left meanwhile: nothing changes
        // No value means that no answer came within the limit. The section then goes on with an
        // empty list, and loading counts as ended all the same.
        if (!printers) {
            const QString error = QStringLiteral("sin respuesta en %1 s").arg(kPrinterListLimit.count() / 1000);
            LogSink::debug(QStringLiteral("❌ Error o timeout cargando impresoras: ") + error);
            if (log) LogSink::log(QStringLiteral("❌ Error cargando impresoras sistema: ") + error, error);
        }
        section->_systemPrinters = printers.value_or(QStringList());
        section->_loadingPrinters = false;
        // Without content there is no panel yet; _buildContent later takes the list from
        // _systemPrinters, as _loadingPrinters is already false.
        if (section->_system) {
            section->_system->setPrinters(section->_systemPrinters);
            // The stored name follows the list, the same order as in _buildContent, where _refresh
            // comes after setPrinters.
            section->_system->setStored(section->_stored().name);
        }
    };
    // A QCoro task starts at once and runs on after its handle is dropped, so nobody has to await
    // the listing.
    QCoro::Task<void> running = load(self, std::move(printing), timers, logged);
    (void)running;
}

// Meant to run once per section, since it overwrites the widget pointers that the other methods
// use. The subclass calls it because _stored is virtual and cannot be reached from the base
// constructor.
QWidget* PrinterSection::_buildContent(QWidget* parent, PrinterType type) {
    _printerType = type;
    auto* content = new QWidget(parent);
    content->setObjectName(QStringLiteral("printerSectionContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const Stored stored = _stored();
    const bool inventory = _family == PrinterFamily::inventory;
    // The callbacks below test this pointer, so one that runs after the section is gone does
    // nothing.
    QPointer<PrinterSection> self(this);

    if (!inventory) {
        const bool cash = _family == PrinterFamily::cash;
        QWidget* autoRow = cash_rows::switchRow(
            content,
            cash ? QStringLiteral("Imprimir automáticamente al cerrar caja") : QStringLiteral("Impresión automática"),
            cash ? QStringLiteral("Activa esta opción para imprimir el reporte de cierre sin confirmación.")
                 : QStringLiteral("Imprimir factura al finalizar venta sin preguntar."),
            stored.autoPrint, "printerAutoPrint", [self](bool on) {
                if (self) self->_after(self->_storeAutoPrint(on), PrinterChoice::autoPrint);
            });
        // switchRow returns the whole row, so the switch is found by its object name, which must
        // match the one passed above. For inventory _autoPrint stays null.
        _autoPrint = autoRow->findChild<ToggleSwitch*>(QStringLiteral("printerAutoPrint"));
        column->addWidget(autoRow);
        column->addWidget(dividerLine(content));
    }
    column->addWidget(printer_parts::heading(QStringLiteral("Tipo de Conexión"), content));
    if (_family == PrinterFamily::cash) {
        QLabel* note =
            wrappedText(QStringLiteral("Esta impresora también se usa para imprimir los reportes de planilla."), 13,
                        400, AppTone::muted, content, "printerPayrollNote");
        note->setStyleSheet(note->styleSheet() + QStringLiteral(" font-style: italic;"));
        column->addWidget(note);
    } else if (inventory) {
        column->addWidget(wrappedText(QStringLiteral("Impresora usada al exportar/imprimir reportes de inventario."),
                                      13, 400, AppTone::muted, content, "printerInventoryNote"));
    }
    _typeList = printer_parts::typeList(content, [self](PrinterType chosen) {
        if (self) self->_choose(chosen);
    });
    // The index is the enum value, which holds only while typeList adds its entries in enum order.
    // QComboBox sends activated for the user's picks only, so this neither runs _choose nor stores
    // anything.
    _typeList->setCurrentIndex(int(_printerType));
    column->addWidget(_typeList);

    _panels = new QWidget(content);
    _panels->setObjectName(QStringLiteral("printerTypePanel"));
    auto* panels = new QVBoxLayout(_panels);
    panels->setContentsMargins(0, 0, 0, 0);
    _system = new SystemPrinterPanel(
        _family,
        [self](const std::optional<QString>& name) {
            if (!self) return;
            // "Ninguna" is an empty name in the records; "Sin configurar" no name.
            const std::optional<QString> stored =
                self->_family == PrinterFamily::inventory ? name : std::optional<QString>(name.value_or(QString()));
            // The address is cleared along with the change of name; otherwise that of a Bluetooth
            // printer paired earlier would stay beside the new name.
            self->_after(self->_storePrinter(stored, std::nullopt), PrinterChoice::systemPrinter);
        },
        _panels);
    // If the listing is still running, _loadPrinters hands the list over when it ends.
    if (!_loadingPrinters) _system->setPrinters(_systemPrinters);
    panels->addWidget(_system);
    panels->addWidget(_buildBluetooth(_panels));
    column->addWidget(_panels);

    // One button with two places: inventory has it centred above the paper size, the other
    // families below the paper card.
    auto* test = new AppButton(
        _family == PrinterFamily::cash ? QStringLiteral("Realizar prueba de impresión")
                                       : QStringLiteral("Probar impresión"),
        [self] {
            if (!self) return;
            QCoro::Task<void> running = self->testPrint();
            (void)running;  // a second press runs a second test beside it
        },
        AppButtonVariant::primary, AppIcons::icon(QStringLiteral("print"), look::onPrimary(content)), content);
    test->setObjectName(QStringLiteral("printerTestButton"));
    if (inventory) {
        test->setMinimumWidth(240);
        column->addWidget(test, 0, Qt::AlignHCenter);
    }

    column->addWidget(dividerLine(content));
    column->addWidget(printer_parts::heading(QStringLiteral("Tamaño del papel"), content));
    _paper = new PaperChoiceCard(
        _family,
        [self](const QString& size) {
            if (self) self->_after(self->_storePaperSize(size), PrinterChoice::paperSize);
        },
        content);
    column->addWidget(_paper);
    if (!inventory) column->addWidget(test);

    // These two come last because they use the panels and the paper card made above.
    _showPanel();
    _refresh();
    return content;
}

QWidget* PrinterSection::_buildBluetooth(QWidget* parent) {
    QPointer<PrinterSection> self(this);
    BluetoothPrinterPanel::Setup setup;
    setup.heading = bluetoothHeading(_family);
    setup.scanner = _deps.bleScanner();
    setup.timers = &_deps.timers.get();
    // Captures the family and not the section, so a failure can be recorded even without the
    // section.
    setup.scanFailed = [family = _family](const QString& error) { recordScanFailure(family, error); };
    setup.onPair = [self](const platform::BleDevice& device) {
        if (self) self->_after(self->_storePrinter(device.name, device.address), PrinterChoice::pair, device.name);
    };
    setup.onUnpair = [self] {
        // Unpairing clears name and address together, just as pairing writes both.
        if (self) self->_after(self->_storePrinter(std::nullopt, std::nullopt), PrinterChoice::unpair);
    };
    _bluetooth = new BluetoothPrinterPanel(std::move(setup), parent);
    return _bluetooth;
}

// Picking the current type again skips the fade, but picking the device printer again still stores
// it.
void PrinterSection::_choose(PrinterType type) {
    const bool changed = type != _printerType;
    _printerType = type;
    _showPanel();
    if (changed) {
        // The new panel fades in over the old one's place.
        auto* fade = new QGraphicsOpacityEffect(_panels);
        // The widget owns its effect and deletes the one before. A second change within the 300 ms
        // therefore deletes the first fade together with its animation, which is the effect's
        // child, and the old finished handler cannot remove the new effect.
        _panels->setGraphicsEffect(fade);
        auto* animation = new QPropertyAnimation(fade, "opacity", fade);
        animation->setDuration(300);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        QPointer<QWidget> panels(_panels);
        connect(animation, &QPropertyAnimation::finished, _panels, [panels] {
            // Setting no effect deletes the fade, so the panels paint directly again.
            if (panels) panels->setGraphicsEffect(nullptr);
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Only the device printer is stored by choosing its type.
    if (type == PrinterType::sunmi) _after(_storePrinter(QStringLiteral("Sunmi"), std::nullopt), PrinterChoice::sunmi);
}

void PrinterSection::_showPanel() {
    _system->setVisible(_printerType == PrinterType::system);
    _bluetooth->setVisible(_printerType == PrinterType::bluetooth);
    // The device printer has no panel, so the holder is hidden too and takes no room in the
    // column.
    _panels->setVisible(_printerType != PrinterType::sunmi);
}

void PrinterSection::_refresh() {
    // The paper card is the last of the widgets used here to be created, so once it exists the
    // panels do too.
    if (!_paper) return;
    const Stored stored = _stored();
    if (_autoPrint) {
        // With its signals blocked, the switch cannot pass the stored value off as a user's choice
        // and have it stored again.
        const QSignalBlocker quiet(_autoPrint);
        _autoPrint->setChecked(stored.autoPrint);
    }
    // No blocker is needed here: the paper rows listen to clicked, which setChecked does not send.
    _paper->setSelected(stored.paperSize);
    _system->setStored(stored.name);
    _bluetooth->setPaired(stored.name.value_or(QString()), stored.address);
}

// The common end of every store. It rereads the record instead of trusting the widgets, so they
// show what was kept and not what was asked for.
void PrinterSection::_after(const Result<void>& stored, PrinterChoice choice, const QString& deviceName) {
    _refresh();  // a refused store shows the stored values again
    // The confirmation is worked out in any case, but confirmStored ignores it when the store
    // failed.
    printer_parts::confirmStored(this, stored, confirmationOf(_family, choice, deviceName));
}

#include "moc_printer_section.cpp"
