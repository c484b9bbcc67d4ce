/*
 * Lets the user pick automatic printing, the paper size and a printer, and stores them together
 * when continuing. The step copies the stored settings into _choice at construction; each control
 * then edits only that copy, and handleNext applies it to the current record and advances the
 * wizard. The connection kind selects one of three stacked sections: Bluetooth with its scan list,
 * the installed system printers, or a note about the device's own printer. Scan events all lead to
 * refreshBluetooth, which redraws that section from the choice and the devices found.
 */
#include "presentation/screens/setup/steps/setup_step_invoice_settings.h"

#include "core/design/app_theme.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "platform/device_printer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/screens/setup/steps/setup_step_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
const QString kNoPrinter = QStringLiteral("Ninguna");

// Renders at the parent's pixel ratio, so that the icon stays sharp on scaled screens.
QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(name, color, size, parent->devicePixelRatioF()));
    return label;
}
}  // namespace

SetupStepInvoiceSettings::SetupStepInvoiceSettings(const SetupScreenDeps& deps, std::function<void()> next,
                                                   QWidget* parent)
    : QWidget(parent),
      _settings(deps.billingSettings.get()),
      _printers(deps.systemPrinters.get()),
      _deviceFound(deps.plugins->get<platform::DevicePrinter>() != nullptr),
      _next(std::move(next)),
      _scanWindow({.scanner = deps.plugins->get<platform::BleScanner>(),
                   .timers = &deps.timers.get(),
                   .merge = addSeenDevice,
                   .started = [this] { refreshBluetooth(); },
                   .found = [this] { refreshBluetooth(); },
                   .ended = [this] { refreshBluetooth(); },
                   .startFailed =
                       [](const QString& error) { LogSink::warning(QStringLiteral("Error escaneando: ") + error); }}) {
    setObjectName(QStringLiteral("setupStepInvoiceSettings"));
    // Read once: later changes of the stored settings do not reach the step.
    if (const BillingSettingsModel* stored = loadedRecord(_settings)) {
        // Done before any control is built, because they take their initial state from _choice.
        // Without a loaded record the defaults remain: no automatic printing, 80mm and Bluetooth.
        _choice = choiceFrom(*stored);
        // Kept apart from _choice.printerName, which the system printer list also changes.
        _displayName = stored->printerName;
    }

    const SetupStepFrame frame = buildSetupStepFrame(this);
    QWidget* body = frame.body;
    QVBoxLayout* column = frame.column;
    column->addWidget(setupTitle(QStringLiteral("Configuración de impresión"), body));
    column->addWidget(setupSubtitle(QStringLiteral("Ajusta cómo se imprimirán tus facturas."), body));
    _error = new SetupMessageBox(SetupMessageBox::Kind::error, "setupPrinterError", body);
    column->addWidget(_error);

    _autoPrint = new QCheckBox(QStringLiteral("Imprimir automáticamente después de cada venta"), body);
    _autoPrint->setObjectName(QStringLiteral("setupAutoPrint"));
    // Set before the connection, so that showing the stored value does not count as a change by
    // the user.
    _autoPrint->setChecked(_choice.autoPrint);
    connect(_autoPrint, &QCheckBox::toggled, this, [this](bool on) { _choice.autoPrint = on; });
    column->addWidget(_autoPrint);
    auto* later = new QLabel(QStringLiteral("Puedes cambiar esto luego en configuración."), body);
    later->setContentsMargins(26, 0, 0, 0);
    setTextStyle(later, 12, 400, AppTone::muted);
    column->addWidget(later);

    column->addSpacing(4);
    column->addWidget(setupCaption(QStringLiteral("Tamaño de papel"), body));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const QString& size : setupPaperSizes()) chips->addWidget(buildPaperChip(size));
    chips->addStretch();
    column->addLayout(chips);
    // Needs the finished set of chips, since it restyles them all.
    refreshPaperChips();

    column->addSpacing(4);
    column->addWidget(setupCaption(QStringLiteral("Tipo de Conexión"), body));
    _kind = new QComboBox(body);
    _kind->setObjectName(QStringLiteral("setupConnectionKind"));
    _kind->setMinimumHeight(40);
    // The entries follow the enum's values (bluetooth 0, system 1, sunmi 2), because the code
    // converts between index and kind with a plain cast. A new kind needs the same position here,
    // in the enum and in the stack of sections.
    for (auto kind : {PrinterConnection::bluetooth, PrinterConnection::system, PrinterConnection::sunmi})
        _kind->addItem(connectionLabel(kind), toString(kind));
    _kind->setCurrentIndex(int(_choice.kind));
    // activated is sent only for a choice made by the user, so setting the index in code does not
    // start setKind and its fade.
    connect(_kind, &QComboBox::activated, this, [this](int index) { setKind(PrinterConnection(index)); });
    column->addWidget(_kind);

    _sections = new QStackedWidget(body);
    // Added in the enum's order too: the kind's value is the page index.
    _sections->addWidget(buildBluetoothSection());
    _sections->addWidget(buildSystemSection());
    _sections->addWidget(buildSunmiSection());
    _sections->setCurrentIndex(int(_choice.kind));
    column->addWidget(_sections);
    column->addStretch();

    _continue = new BusyButton(QStringLiteral("Continuar"), [this] { handleNext(); });
    _continue->setObjectName(QStringLiteral("setupPrinterContinue"));
    frame.bar->addWidget(_continue, 1);
    // The record can start or finish loading while the page is open; only the button follows it,
    // not the choice.
    connect(&_settings, &NotifierBase::changed, this, &SetupStepInvoiceSettings::refreshButton);
    refreshButton();
    // The sections are built without their changing content; these calls fill it in once all their
    // widgets exist.
    refreshBluetooth();
    refreshSystemPrinters();
}

SetupStepInvoiceSettings::~SetupStepInvoiceSettings() = default;

QString SetupStepInvoiceSettings::errorMessage() const { return _error->message(); }

QPushButton* SetupStepInvoiceSettings::buildPaperChip(const QString& size) {
    auto* chip = new QPushButton(size, this);
    chip->setObjectName(QStringLiteral("setupPaper_") + size);
    // A checkable button toggles itself on a click, so pressing the selected chip would uncheck
    // it; refreshPaperChips then sets it back.
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    // At least as wide as its label needs: the chosen chip draws it bold.
    chip->setFixedHeight(34);
    chip->setMinimumWidth(76);
    chip->setProperty("appButton", QStringLiteral("outlined"));
    connect(chip, &QPushButton::clicked, this, [this, size] {
        _choice.paperSize = size;  // the label exactly, also for the chip already selected
        refreshPaperChips();
    });
    _chips.push_back(chip);
    return chip;
}

void SetupStepInvoiceSettings::refreshPaperChips() {
    for (QPushButton* chip : _chips) {
        // Ignoring case lets a stored "80MM" select the "80mm" chip. A stored size that is not
        // offered selects no chip and stays in the choice until the user presses one.
        const bool selected = chip->text().compare(_choice.paperSize, Qt::CaseInsensitive) == 0;
        chip->setChecked(selected);
        chip->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 17px; "
                                                      "font-weight: 600; }")
                                           .arg(look::primary(this).name(), look::onPrimary(this).name())
                                     : QStringLiteral("QPushButton { border-radius: 17px; }"));
    }
}

QWidget* SetupStepInvoiceSettings::buildBluetoothSection() {
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* status = new QHBoxLayout;
    status->addWidget(iconLabel(QStringLiteral("bluetooth"), look::primary(this), 20, section), 0, Qt::AlignTop);
    _bleStatus = new QLabel(section);
    _bleStatus->setObjectName(QStringLiteral("setupBluetoothStatus"));
    _bleStatus->setWordWrap(true);
    status->addWidget(_bleStatus, 1);
    column->addLayout(status);

    _scan = new BusyButton(
        QStringLiteral("Buscar tiqueteras Bluetooth"), [this] { _scanWindow.start(this); }, AppButtonVariant::secondary,
        AppIcons::icon(QStringLiteral("bluetooth_searching"), look::primary(this)));
    _scan->setParent(section);
    _scan->setObjectName(QStringLiteral("setupBluetoothScan"));
    // A child of the button outside any layout; refreshBluetooth places it by hand and shows it
    // during a scan.
    _scanIndicator = new BusyIndicator(16, _scan);
    _scanIndicator->hide();
    column->addWidget(_scan);

    _devices = new QWidget(section);
    _devices->setObjectName(QStringLiteral("setupBluetoothDevices"));
    auto* devices = new QVBoxLayout(_devices);
    devices->setContentsMargins(0, 4, 0, 0);
    devices->setSpacing(0);
    devices->addWidget(setupCaption(QStringLiteral("Dispositivos cercanos (Toca para vincular):"), _devices));
    // Holds just the device rows, so that a refresh can empty it without touching the caption
    // above.
    _deviceRows = new QVBoxLayout;
    _deviceRows->setSpacing(0);
    devices->addLayout(_deviceRows);
    column->addWidget(_devices);
    return section;
}

QWidget* SetupStepInvoiceSettings::buildSystemSection() {
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    // The list is read once per run and does not fail: it is empty or has names.
    if (_printers.isEmpty()) {
        auto* warning = new SetupMessageBox(SetupMessageBox::Kind::warning, "setupNoPrinters", section);
        warning->setMessage(QStringLiteral("No se encontraron impresoras instaladas."));
        column->addWidget(warning);
        column->addStretch();
        // No list is created in this case, which is why refreshSystemPrinters tests for it.
        return section;
    }
    _systemPrinters = new QComboBox(section);
    _systemPrinters->setObjectName(QStringLiteral("setupSystemPrinter"));
    _systemPrinters->setMinimumHeight(40);
    // This extra first entry shifts the printers by one: the printer at index 0 of _printers is
    // entry 1 of the list.
    _systemPrinters->addItem(kNoPrinter);
    _systemPrinters->addItems(_printers);
    // The entry is judged by its index and not by its text, so an installed printer that happens
    // to be called "Ninguna" could still be chosen.
    connect(_systemPrinters, &QComboBox::activated, this,
            [this](int index) { _choice.printerName = index == 0 ? QString() : _systemPrinters->itemText(index); });
    column->addWidget(_systemPrinters);
    column->addStretch();
    return section;
}

QWidget* SetupStepInvoiceSettings::buildSunmiSection() {
    auto* section = new QFrame(this);
    section->setObjectName(QStringLiteral("setupSunmiNote"));
    const QColor warning = AppSemanticColorsX::semanticColors().warning;
    section->setAttribute(Qt::WA_StyledBackground);
    // The selector names this frame only; a rule without it would also give the labels inside a
    // border and background.
    section->setStyleSheet(
        QStringLiteral("#setupSunmiNote { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(look::withOpacity(warning, 0.10).name(QColor::HexArgb),
                 look::withOpacity(warning, 0.45).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(iconLabel(QStringLiteral("point_of_sale"), warning, 28, section), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    // Only a device that is there is announced as found.
    auto* heading = new QLabel(
        _deviceFound ? QStringLiteral("Hardware Sunmi detectado") : QStringLiteral("No se detectó hardware Sunmi"),
        section);
    heading->setObjectName(QStringLiteral("setupSunmiHeading"));
    setTextStyle(heading, 14, 700, AppTone::warning);
    texts->addWidget(heading);
    // A missing device changes the text but does not block the choice: the user can still continue
    // with this kind.
    auto* note = new QLabel(_deviceFound ? QStringLiteral("Al utilizar una máquina Sunmi, el sistema imprimirá "
                                                          "directamente usando el motor interno nativo. No se "
                                                          "requiere vinculación.")
                                         : QStringLiteral("Este equipo no tiene la impresora interna de una máquina "
                                                          "Sunmi: con esta conexión las facturas no se imprimirán. "
                                                          "Elige una impresora de sistema o Bluetooth."),
                            section);
    note->setObjectName(QStringLiteral("setupSunmiText"));
    note->setWordWrap(true);
    setTextStyle(note, 13, 400, warning.darker(130));
    texts->addWidget(note);
    row->addLayout(texts, 1);
    // The stack is as tall as its tallest page; the wrapper's stretch takes the spare height, and
    // the coloured frame keeps its own.
    auto* wrapper = new QWidget(this);
    auto* column = new QVBoxLayout(wrapper);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(section);
    column->addStretch();
    return wrapper;
}

void SetupStepInvoiceSettings::setKind(PrinterConnection kind) {
    // Only the kind changes. The name and address stay in the choice, so trying another kind and
    // coming back loses nothing; applyChoice drops what does not fit when storing.
    _choice.kind = kind;
    refreshSystemPrinters();
    _sections->setCurrentIndex(int(kind));
    // The new section fades in over the old one's place.
    auto* fade = new QGraphicsOpacityEffect(_sections);
    // Installing an effect deletes the previous one, and with it the animation it owns. A quick
    // second change therefore ends the first fade instead of running two at once.
    _sections->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", fade);
    animation->setDuration(300);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Without the effect the section is painted directly again.
    connect(animation, &QPropertyAnimation::finished, _sections, [this] { _sections->setGraphicsEffect(nullptr); });
    animation->start();
}

void SetupStepInvoiceSettings::refreshBluetooth() {
    // An empty address counts as not linked, just like a missing one.
    const bool linked = _choice.printerMacAddress && !_choice.printerMacAddress->isEmpty();
    // Shows _displayName, as _choice.printerName may by now hold a system printer's name while the
    // address is still that of the linked device.
    _bleStatus->setText(linked ? QStringLiteral("Vinculada: ") + _displayName.value_or(QString()) +
                                     QStringLiteral("\nMAC: ") + *_choice.printerMacAddress
                               : QStringLiteral("Ninguna impresora vinculada"));
    const bool scanning = _scanWindow.isScanning();
    _scan->setLabel(scanning ? QStringLiteral("Buscando...") : QStringLiteral("Buscar tiqueteras Bluetooth"));
    _scan->setIcon(scanning ? QIcon() : AppIcons::icon(QStringLiteral("bluetooth_searching"), look::primary(this)));
    // Disabled during a scan, so that a second one cannot be started from here.
    _scan->setEnabled(!scanning);
    _scanIndicator->setVisible(scanning);
    // Centres the indicator vertically for the button's height at this moment: a 40 pixel button
    // and a 16 pixel indicator give y = 12.
    _scanIndicator->move(16, (_scan->height() - _scanIndicator->height()) / 2);

    // Later: the row pressed may be the one whose click is being handled.
    while (QLayoutItem* item = _deviceRows->takeAt(0)) {
        // deleteLater only acts once control is back in the event loop, so the old row is hidden
        // now to keep it from showing among the new ones.
        item->widget()->hide();
        item->widget()->deleteLater();
        // takeAt hands the layout item over to the caller; deleting it does not delete the widget.
        delete item;
    }
    const std::vector<platform::BleDevice>& found = _scanWindow.devices();
    for (size_t i = 0; i < found.size(); ++i) {
        // A copy, which the click handler captures: the scan's list may change or move its
        // elements before the row is pressed.
        const platform::BleDevice device = found[i];
        auto* rowButton = new QPushButton(_devices);
        rowButton->setObjectName(QStringLiteral("setupBleDevice%1").arg(i));
        rowButton->setFlat(true);
        rowButton->setCursor(Qt::PointingHandCursor);
        rowButton->setMinimumHeight(54);
        rowButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-bottom: 1px "
                                                "solid %1; border-radius: 0; }")
                                     .arg(look::border(this).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(rowButton);
        row->setContentsMargins(4, 6, 4, 6);
        row->addWidget(iconLabel(QStringLiteral("print"), look::primary(this), 22, rowButton));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        // The placeholder is for display only; the device passed on keeps its empty name.
        auto* name = new QLabel(device.name.isEmpty() ? QStringLiteral("Desconocido") : device.name, rowButton);
        name->setObjectName(QStringLiteral("setupBleDeviceName"));
        setTextStyle(name, 14, 600, AppTone::onSurface);
        texts->addWidget(name);
        auto* address = new QLabel(device.address, rowButton);
        setTextStyle(address, 12, 400, AppTone::muted);
        texts->addWidget(address);
        row->addLayout(texts, 1);
        row->addWidget(iconLabel(QStringLiteral("chevron_right"), look::muted(this), 20, rowButton));
        // Mouse events pass through the labels to the button, so the whole row reacts to a press.
        for (QLabel* label : rowButton->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(rowButton, &QPushButton::clicked, this, [this, device] { savePrinter(device); });
        _deviceRows->addWidget(rowButton);
    }
    // With nothing found, the caption disappears together with the rows.
    _devices->setVisible(!found.empty());
}

// The list shows the name held when it is one of the printers, else "Ninguna";
// the name itself is changed only by the user's choice.
void SetupStepInvoiceSettings::refreshSystemPrinters() {
    if (!_systemPrinters) return;
    const QSignalBlocker quiet(_systemPrinters);
    // An unknown or empty name gives -1 and shows entry 0; a printer at index 2 of _printers shows
    // entry 3. The choice keeps its name even when the list cannot show it.
    const int index = _choice.printerName.isEmpty() ? -1 : int(_printers.indexOf(_choice.printerName));
    _systemPrinters->setCurrentIndex(index < 0 ? 0 : index + 1);
}

void SetupStepInvoiceSettings::refreshButton() { _continue->setBusy(_settings.state().isLoading() || _storing); }

// Only changes the step's choice; nothing is written to the settings until the user continues. The
// linked device replaces any system printer name chosen before.
void SetupStepInvoiceSettings::savePrinter(const platform::BleDevice& device) {
    _choice.printerMacAddress = device.address;
    _choice.printerName = device.name;
    _displayName = device.name;
    refreshBluetooth();
    // The shared name has changed, so the system list falls back to "Ninguna" unless an installed
    // printer has the device's name.
    refreshSystemPrinters();
    Toast::showMessage(this, QStringLiteral("✅ Impresora ") + device.name + QStringLiteral(" seleccionada"),
                       ToastKind::success);
}

void SetupStepInvoiceSettings::handleNext() {
    if (_storing) return;  // one advance per press
    _error->setMessage(std::nullopt);
    // After a failed store the record keeps its last good value: stored again on the next press.
    const BillingSettingsModel* current = _settings.state().value();
    // Without a record there is nothing to apply the choice to, so the wizard goes on and the
    // choice is not stored.
    if (!current) {
        _next();
        return;
    }
    _storing = true;
    refreshButton();
    // Applied to the record as it is now and not to the one read at construction, so changes made
    // since then to fields outside the choice are kept.
    const Result<void> stored = _settings.saveSettings(applyChoice(*current, _choice));
    _storing = false;
    // Runs on success and failure alike, so after a failed store the button is ready for another
    // press.
    refreshButton();
    if (!stored) {
        _error->setMessage(QStringLiteral("No se pudieron guardar las configuraciones."));
        return;
    }
    // Reached only after a successful store; a failure has already returned with its message.
    _next();
}

#include "moc_setup_step_invoice_settings.cpp"
