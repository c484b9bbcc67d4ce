/*
 * Lists a business's phones from a live watch and sends the user's decision on each. Every devices
 * report empties the body and builds new rows, so a row never updates itself: its look and buttons
 * are fixed at construction from the device's state. A click writes the new state and leaves the
 * row alone; the change comes back through the watch as another report. The spinner, the empty
 * note and the error text share the same body layout, so whichever comes next replaces the last.
 */
#include "presentation/screens/settings/mobile/connected_devices.h"

#include "infrastructure/services/mobile/mobile_approved_devices.h"
#include "presentation/overlays/device_request_dialog.h"
#include "presentation/overlays/toast.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <qcoro/qcorotask.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kWarning(0xF5, 0x7C, 0x00);

// The widget is passed on to look for the success and error colours; the warning colour is fixed
// and ignores it.
QColor toneColor(DeviceRowLook::Tone tone, const QWidget* widget) {
    switch (tone) {
        case DeviceRowLook::success:
            return look::success(widget);
        case DeviceRowLook::error:
            return look::error(widget);
        case DeviceRowLook::warning:
            return kWarning;
    }
    return kWarning;
}

}  // namespace

// The buttons hold states, not actions: an approved phone can only be revoked, a rejected or
// revoked one only approved.
DeviceRowLook DeviceRow::lookOf(const QString& state) {
    if (state == MobileDevice::kApproved)
        return {QStringLiteral("Permitido"), DeviceRowLook::success, {MobileDevice::kRevoked}};
    if (state == MobileDevice::kRejected)
        return {QStringLiteral("Rechazado"), DeviceRowLook::error, {MobileDevice::kApproved}};
    if (state == MobileDevice::kRevoked)
        return {QStringLiteral("Sin acceso"), DeviceRowLook::error, {MobileDevice::kApproved}};
    if (state == MobileDevice::kPending)
        return {
            QStringLiteral("Pendiente"), DeviceRowLook::warning, {MobileDevice::kRejected, MobileDevice::kApproved}};
    // A state that matches none of the four also reads "Pendiente", but offers only "Permitir"; a
    // truly pending phone gets "Rechazar" to its left as well.
    return {QStringLiteral("Pendiente"), DeviceRowLook::warning, {MobileDevice::kApproved}};
}

// Whatever is neither revoked nor rejected is labelled "Permitir", so a further target state needs
// its own line here and in lookOf.
QString DeviceRow::buttonLabel(const QString& newState) {
    if (newState == MobileDevice::kRevoked) return QStringLiteral("Quitar acceso");
    if (newState == MobileDevice::kRejected) return QStringLiteral("Rechazar");
    return QStringLiteral("Permitir");
}

DeviceRow::DeviceRow(QString businessId, MobileDevice device, SafeSharedPreferences* preferences, QWidget* parent)
    : QWidget(parent), _businessId(std::move(businessId)), _device(std::move(device)), _preferences(preferences) {
    setObjectName(QStringLiteral("deviceRow"));
    setProperty("deviceId", _device.id);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("deviceRowIcon"));
    icon->setProperty("iconName", device_request_dialog::iconName(_device.platform));
    icon->setPixmap(AppIcons::pixmap(device_request_dialog::iconName(_device.platform), look::primary(this), 28,
                                     devicePixelRatioF()));
    line->addWidget(icon);

    // Read once from the state the row was made with; showing another state takes a new row.
    const DeviceRowLook looks = lookOf(_device.state);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("deviceRowName"));
    name->setTextFormat(Qt::PlainText);  // a phone's name is outside input
    setTextStyle(name, 14, 700, AppTone::onSurface);
    name->setMinimumWidth(60);
    // Ignored keeps a long name from widening the row: the label takes the width left over beside
    // the icon and buttons, down to the 60 pixels set above.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(_device.name);
    name->setToolTip(_device.name);
    texts->addWidget(name);
    auto* state = new QLabel(looks.label, this);
    state->setObjectName(QStringLiteral("deviceRowState"));
    setTextStyle(state, 12, 600, toneColor(looks.tone, this));
    texts->addWidget(state);
    line->addLayout(texts, 1);

    for (const QString& newState : looks.buttons) {
        auto* button = new QPushButton(buttonLabel(newState), this);
        button->setObjectName(QStringLiteral("deviceRowButton"));
        button->setProperty("newState", newState);
        button->setCursor(Qt::PointingHandCursor);
        // Only the approving button gets a tinted background; the others are plain text in the
        // error colour.
        if (newState == MobileDevice::kApproved)
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                                 "border-radius: 8px; padding: 6px 14px; font-weight: 600; }")
                                      .arg(look::withOpacity(look::primary(this), 0.15).name(QColor::HexArgb),
                                           look::primary(this).name()));
        else
            button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                                 "padding: 6px 10px; font-weight: 600; }")
                                      .arg(look::error(this).name()));
        // newState is captured by value because the list it comes from is a local that ends with
        // the constructor, while the button can be clicked long after.
        connect(button, &QPushButton::clicked, this, [this, newState] { _set(newState); });
        line->addWidget(button);
    }
}

// Shown only while the row still is; the buttons stay enabled meanwhile.
void DeviceRow::_set(const QString& state) {
    // A store that reports at once redraws the list, and this row goes with it,
    // before the call even returns: the answer was then stored.
    const QPointer<DeviceRow> self(this);
    // With preferences the answer goes through MobileApprovedDevices, with a null pointer straight
    // to the access service. Both give a task whose bool tells whether the state was written.
    QCoro::Task<bool> call = _preferences ? MobileApprovedDevices::answer(*_preferences, _businessId, _device.id, state)
                                          : MobileDeviceAccessService::setStatus(_businessId, _device.id, state);
    if (!self) return;
    // The row is the context of the callback, so an answer that arrives after a redraw has deleted
    // the row is dropped and does not reach a dangling this. When written is true nothing happens
    // here, as the watch brings the new state.
    QCoro::connect(std::move(call), this, [this](bool written) {
        if (!written) Toast::showMessage(this, kFailed, ToastKind::error);
    });
}

// Null preferences are allowed and handed on to the rows, which then choose the other way of
// storing.
ConnectedDevices::ConnectedDevices(QString businessId, SafeSharedPreferences* preferences, QWidget* parent)
    : QWidget(parent), _businessId(std::move(businessId)), _preferences(preferences) {
    setObjectName(QStringLiteral("mobileConnectedDevices"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Celulares conectados"), this);
    setTextStyle(title, 16, 700, AppTone::onSurface);
    column->addWidget(title);
    auto* text =
        new QLabel(QStringLiteral("Solo los celulares permitidos pueden ver las ventas de este negocio."), this);
    text->setWordWrap(true);
    setTextStyle(text, 13, 400, AppTone::muted);
    column->addWidget(text);
    _body = new QVBoxLayout;
    _body->setSpacing(0);
    column->addLayout(_body);
    // The spinner is put in the body layout, not beside it, so that clearBody removes it with the
    // first report or failure.
    auto* busy = new BusyIndicator(20, this);
    busy->setObjectName(QStringLiteral("mobileDevicesLoading"));
    _body->addWidget(busy, 0, Qt::AlignLeft);

    // Owned by this widget, so the watch ends with it; deleting the widget is how the page stops
    // watching a business.
    _watch = MobileDeviceAccessService::watchAll(_businessId);
    connect(_watch.get(), &MobileDeviceWatch::devices, this, &ConnectedDevices::show);
    // A failure takes away rows already shown, not just the spinner. The watch and its connections
    // stay, so a later devices report replaces the message with the list.
    connect(_watch.get(), &MobileDeviceWatch::failed, this, [this](const QString&) {
        clearBody();
        auto* error = new QLabel(kError, this);
        error->setObjectName(QStringLiteral("mobileDevicesMessage"));
        error->setWordWrap(true);
        setTextStyle(error, 13, 500, AppTone::error);
        _body->addWidget(error);
    });
}

void ConnectedDevices::clearBody() {
    // takeAt shifts the remaining items down, so index 0 is right each time, and it returns null
    // once the layout is empty.
    while (QLayoutItem* item = _body->takeAt(0)) {
        // The layout item does not own its widget: deleting the item alone would leave the old row
        // on screen as a child of this widget. For an item without a widget this deletes null,
        // which does nothing.
        delete item->widget();
        delete item;
    }
}

// This overload hides QWidget::show() for the class, so code holding a ConnectedDevices pointer
// must use setVisible instead.
void ConnectedDevices::show(const std::vector<MobileDevice>& devices) {
    clearBody();
    if (devices.empty()) {
        auto* empty = new QLabel(kEmpty, this);
        empty->setObjectName(QStringLiteral("mobileDevicesMessage"));
        setTextStyle(empty, 13, 400, AppTone::muted);
        _body->addWidget(empty);
        return;
    }
    // Rows keep the order of the report, and each takes its own copy of the device, so the vector
    // need not outlive the call.
    for (const MobileDevice& device : devices) _body->addWidget(new DeviceRow(_businessId, device, _preferences, this));
}

#include "moc_connected_devices.cpp"
