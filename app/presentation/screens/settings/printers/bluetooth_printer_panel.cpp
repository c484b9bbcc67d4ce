/*
 * Shows the stored printer, a scan button and a row for each device found. Scan results live in
 * `_scanWindow`, whose callbacks make _refreshButton and _refreshDevices read its state again, so
 * the widgets hold no copy that could drift. Choices leave through the Setup callbacks onPair and
 * onUnpair, and the panel shows a new stored printer only when its owner calls setPaired.
 */
#include "presentation/screens/settings/printers/bluetooth_printer_panel.h"

#include "core/app_error.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printers/printer_type.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Renders the icon for the parent's pixel ratio, so it stays sharp on dense screens; `parent` must
// not be null.
QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(name, color, size, parent->devicePixelRatioF()));
    return label;
}

}  // namespace

// `_setup` is declared before `_scanWindow` and so is filled first; the scan window has to read
// `_setup`, as the parameter has been moved from by then. Its callbacks use widgets that the body
// creates, which works because no scan starts before startScan is called.
BluetoothPrinterPanel::BluetoothPrinterPanel(Setup setup, QWidget* parent)
    : QFrame(parent),
      _setup(std::move(setup)),
      _scanWindow({.scanner = _setup.scanner,
                   .timers = _setup.timers,
                   .merge = mergeFoundDevice,
                   .started =
                       [this] {
                           // A new window starts with an empty list, so the rows of the previous
                           // scan have to go as well as the button changing.
                           _refreshButton();
                           _refreshDevices();
                       },
                   .found = [this] { _refreshDevices(); },
                   .ended = [this] { _refreshButton(); },
                   .startFailed =
                       [this](const QString& error) {
                           if (_setup.scanFailed) _setup.scanFailed(error);
                       },
                   .stopWhenGone = true}) {
    setObjectName(QStringLiteral("bluetoothPrinterPanel"));
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background on this frame; a bare declaration would also
    // reach the child widgets.
    setStyleSheet(
        QStringLiteral("#bluetoothPrinterPanel { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    column->addWidget(wrappedText(_setup.heading, 14, 700, AppTone::onSurface, this, "bluetoothHeading"));

    auto* paired = new QFrame(this);
    paired->setObjectName(QStringLiteral("bluetoothPairedBox"));
    paired->setAttribute(Qt::WA_StyledBackground);
    const QColor primary = look::primary(this);
    paired->setStyleSheet(
        QStringLiteral("#bluetoothPairedBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(look::withOpacity(primary, 0.08).name(QColor::HexArgb),
                 look::withOpacity(primary, 0.35).name(QColor::HexArgb)));
    auto* pairedRow = new QHBoxLayout(paired);
    pairedRow->setContentsMargins(12, 10, 8, 10);
    pairedRow->setSpacing(10);
    pairedRow->addWidget(iconLabel(QStringLiteral("bluetooth"), primary, 22, paired), 0, Qt::AlignVCenter);
    _pairedText = wrappedText(QString(), 13, 500, AppTone::onSurface, paired, "bluetoothPairedText");
    pairedRow->addWidget(_pairedText, 1);
    _unpair = new QToolButton(paired);
    _unpair->setObjectName(QStringLiteral("bluetoothUnpair"));
    _unpair->setToolTip(QStringLiteral("Desvincular"));
    _unpair->setIcon(AppIcons::icon(QStringLiteral("delete"), look::error(this)));
    _unpair->setIconSize({22, 22});
    _unpair->setAutoRaise(true);
    _unpair->setCursor(Qt::PointingHandCursor);
    // Only reports the wish to unpair; the text and this button stay as they are until setPaired
    // is called.
    connect(_unpair, &QToolButton::clicked, this, [this] {
        if (_setup.onUnpair) _setup.onUnpair();
    });
    pairedRow->addWidget(_unpair, 0, Qt::AlignVCenter);
    column->addWidget(paired);

    _scan = new AppButton(
        QStringLiteral("Buscar tiqueteras Bluetooth"), [this] { startScan(); }, AppButtonVariant::secondary,
        AppIcons::icon(QStringLiteral("bluetooth_searching"), primary), this);
    _scan->setObjectName(QStringLiteral("bluetoothScan"));
    // A child of the button but in no layout, so _refreshButton has to place it by hand.
    _scanIndicator = new BusyIndicator(16, _scan);
    _scanIndicator->hide();
    column->addWidget(_scan);

    _devices = new QWidget(this);
    _devices->setObjectName(QStringLiteral("bluetoothDevices"));
    auto* devices = new QVBoxLayout(_devices);
    devices->setContentsMargins(0, 4, 0, 0);
    devices->setSpacing(0);
    devices->addWidget(wrappedText(QStringLiteral("Dispositivos cercanos (Toca para vincular):"), 13, 600,
                                   AppTone::muted, _devices, "bluetoothDevicesTitle"));
    // The rows get a layout of their own, so _refreshDevices can empty it without touching the
    // title above.
    _deviceRows = new QVBoxLayout;
    _deviceRows->setSpacing(0);
    devices->addLayout(_deviceRows);
    column->addWidget(_devices);

    // Needs the labels and buttons built above. It gives the unpaired state, with the unpair
    // button hidden, until the owner passes a stored printer.
    setPaired(QString(), std::nullopt);
    _refreshButton();
    _refreshDevices();
}

BluetoothPrinterPanel::~BluetoothPrinterPanel() = default;

void BluetoothPrinterPanel::setPaired(const QString& name, const std::optional<QString>& address) {
    // The address alone decides: a name with an absent or empty address still shows "Ninguna
    // impresora vinculada".
    const bool paired = address && !address->isEmpty();
    _pairedText->setText(paired ? QStringLiteral("Vinculada: ") + name + QStringLiteral("\nMAC: ") + *address
                                : QStringLiteral("Ninguna impresora vinculada"));
    _unpair->setVisible(paired);
}

void BluetoothPrinterPanel::startScan() { _scanWindow.start(this); }

void BluetoothPrinterPanel::_refreshButton() {
    const bool scanning = _scanWindow.isScanning();
    _scan->setText(scanning ? QStringLiteral("Buscando...") : QStringLiteral("Buscar tiqueteras Bluetooth"));
    // The icon goes while scanning, because the busy indicator appears at the left of the button.
    _scan->setIcon(scanning ? QIcon() : AppIcons::icon(QStringLiteral("bluetooth_searching"), look::primary(this)));
    _scan->setEnabled(!scanning);
    _scanIndicator->setVisible(scanning);
    // Centres the indicator vertically: a button 40 high and an indicator 16 high give y = 12. It
    // is worked out again at each refresh, as the button's height may have changed since.
    _scanIndicator->move(16, (_scan->height() - _scanIndicator->height()) / 2);
}

// Rebuilds the list from nothing at each change, so row i and its object name "bluetoothDevice"
// plus i match entry i of the scan window's list.
void BluetoothPrinterPanel::_refreshDevices() {
    // Later: the row pressed may be the one whose click is being handled.
    while (QLayoutItem* item = _deviceRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, since the deletion waits for the event loop and the old row would
            // otherwise stay visible beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, and deleting it does not delete the widget it holds,
        // hence the two separate steps.
        delete item;
    }
    const std::vector<platform::BleDevice>& found = _scanWindow.devices();
    for (size_t i = 0; i < found.size(); ++i) {
        // A copy, because the click handler below keeps it: a new scan clears the list, and a
        // reference into it would dangle.
        const platform::BleDevice device = found[i];
        // Lines go between rows only, so three devices get two.
        if (i > 0) _deviceRows->addWidget(dividerLine(_devices));
        auto* rowButton = new QPushButton(_devices);
        rowButton->setObjectName(QStringLiteral("bluetoothDevice%1").arg(i));
        rowButton->setFlat(true);
        rowButton->setCursor(Qt::PointingHandCursor);
        // A QPushButton takes its size hint from its own text and icon, not from the layout inside
        // it; without this minimum the two lines of text could be squeezed.
        rowButton->setMinimumHeight(54);
        rowButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 0; "
                                                "background: transparent; } QPushButton:hover { background: %1; }")
                                     .arg(look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(rowButton);
        row->setContentsMargins(4, 6, 4, 6);
        row->setSpacing(10);
        row->addWidget(iconLabel(QStringLiteral("print"), look::primary(this), 22, rowButton));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(
            wrappedText(foundDeviceName(device), 14, 600, AppTone::onSurface, rowButton, "bluetoothDeviceName"));
        texts->addWidget(wrappedText(device.address, 12, 400, AppTone::muted, rowButton, "bluetoothDeviceAddress"));
        row->addLayout(texts, 1);
        row->addWidget(iconLabel(QStringLiteral("chevron_right"), look::muted(this), 20, rowButton));
        // Lets the mouse through the labels to the button, so the row reacts as one target
        // wherever it is pressed. It has to come after the labels have been added.
        for (QLabel* label : rowButton->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Passes the device on without marking it as paired; the box above changes only through
        // setPaired.
        connect(rowButton, &QPushButton::clicked, this, [this, device] {
            if (_setup.onPair) _setup.onPair(device);
        });
        _deviceRows->addWidget(rowButton);
    }
    // Hides the title together with the rows while nothing has been found, as at the start of each
    // scan.
    _devices->setVisible(!found.empty());
}

#include "moc_bluetooth_printer_panel.cpp"
