/*
 * Shows the business's access token, the cloud sync switch, the linking steps and the connected
 * phones next to a drawing of a phone. The constructor builds the widgets once; after that
 * _refresh alone carries the settings into them, at the start and on each change of the notifier.
 * The token is the cloud business id itself, and having one or not decides the colours, the copy
 * button, the first-sale note and the device list. Apart from this, resizeEvent lets _arrange move
 * the two halves between one and two columns.
 */
#include "presentation/screens/settings/mobile/mobile_app_settings_screen.h"

#include "config/router/app_router.h"
#include "core/providers/app_context.h"
#include "presentation/app_root.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/mobile/connected_devices.h"
#include "presentation/screens/settings/mobile/phone_mockup.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed, not taken from the theme; connected_devices.cpp has the same value for its warning tone,
// so change both together.
const QColor kWarningColor(0xF5, 0x7C, 0x00);

// In a theme role (AppTone) or a colour of its own.
template <typename Colour>
QLabel* text(const QString& content, int size, int weight, const Colour& color, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    setTextStyle(label, size, weight, color);
    return label;
}

// One numbered step.
QWidget* stepItem(int number, const QString& content, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("mobileStep"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    auto* circle = new QLabel(QString::number(number), row);
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(26, 26);
    // The radius of 13 is half the fixed size of 26, which makes the square label a circle; change
    // the two together.
    circle->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 13px; font-weight: 700;")
            .arg(look::withOpacity(look::primary(row), 0.15).name(QColor::HexArgb), look::primary(row).name()));
    line->addWidget(circle, 0, Qt::AlignTop);
    auto* label = text(content, 14, 400, AppTone::onSurface, row);
    label->setObjectName(QStringLiteral("mobileStepText"));
    line->addWidget(label, 1);
    return row;
}

QWidget* card(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The selector by object name keeps the border on the frame itself. Without it the rule would
    // pass down to the child widgets, and each label inside would get a border too.
    frame->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid %2; border-radius: 12px; }").arg(name, look::border(parent).name()));
    return frame;
}

}  // namespace

MobileAppSettingsScreen::MobileAppSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _settings(deps.generalSettings.get()) {
    setObjectName(QStringLiteral("MobileAppSettingsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barLine = new QHBoxLayout(bar);
    barLine->setContentsMargins(16, 12, 16, 12);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("mobileBack"));
    back->setToolTip(QStringLiteral("Volver a Ajustes"));
    back->setAutoRaise(true);
    back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(this)));
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, [this] {
        // AppRoot::of can give null, and the button then does nothing.
        if (AppRoot* root = AppRoot::of(this)) root->router().back();
    });
    barLine->addWidget(back);
    barLine->addWidget(text(QStringLiteral("Vincular App Móvil"), 20, 700, AppTone::onSurface, bar), 1);
    page->addWidget(bar);
    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name()));
    page->addWidget(rule);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mobileScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    _columns = new QBoxLayout(QBoxLayout::TopToBottom, content);
    _columns->setContentsMargins(32, 24, 32, 32);
    _columns->setSpacing(32);
    // Built without a parent and given one on the next line. It enters the columns layout only in
    // _arrange, as does the holder of the drawing.
    _infoPanel = _buildInfoPanel();
    _infoPanel->setParent(content);
    _mockupHolder = new QWidget(content);
    auto* holder = new QVBoxLayout(_mockupHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    _mockup = new PhoneMockup(_mockupHolder);
    holder->addWidget(_mockup, 0, Qt::AlignCenter);
    // The content must have its layout before it is handed to the scroll area, or it would not
    // show.
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    connect(&_settings, &NotifierBase::changed, this, &MobileAppSettingsScreen::_refresh);
    // Puts both halves into the layout in the narrow form, so the page is complete before its
    // first resize event.
    _arrange(false);
    // Has to come last: it writes to the token field, the switch, the device slot and the drawing,
    // which must all exist by now. It also shows settings that were loaded before the page was
    // opened and so may bring no change signal.
    _refresh();
}

QWidget* MobileAppSettingsScreen::_buildInfoPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("mobileInfoPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(text(QStringLiteral("Sincroniza tu negocio en segundos"), 24, 800, AppTone::onSurface, panel));
    column->addWidget(text(QStringLiteral("Utiliza el siguiente Token Único para conectar tu aplicación móvil. Este "
                                          "código permite leer las ventas en tiempo real sin exponer tu base de "
                                          "datos completa."),
                           14, 400, AppTone::muted, panel));
    column->addWidget(text(QStringLiteral("TU TOKEN DE ACCESO"), 12, 700, AppTone::muted, panel));

    _tokenBox = new QFrame(panel);
    _tokenBox->setObjectName(QStringLiteral("mobileTokenBox"));
    auto* tokenLine = new QHBoxLayout(_tokenBox);
    tokenLine->setContentsMargins(14, 8, 8, 8);
    _token = new QLineEdit(_tokenBox);
    _token->setObjectName(QStringLiteral("mobileTokenField"));
    // A read-only field rather than a label, so that the token can still be selected and a long
    // one scrolled.
    _token->setReadOnly(true);
    _token->setFrame(false);
    QFont big = _token->font();
    big.setPixelSize(20);
    big.setBold(true);
    _token->setFont(big);
    tokenLine->addWidget(_token, 1);
    _copy = new QToolButton(_tokenBox);
    _copy->setObjectName(QStringLiteral("mobileTokenCopy"));
    _copy->setAutoRaise(true);
    _copy->setIconSize(QSize(22, 22));
    connect(_copy, &QToolButton::clicked, this, &MobileAppSettingsScreen::_copyToClipboard);
    tokenLine->addWidget(_copy);
    column->addWidget(_tokenBox);

    // The icon and the text are children of this label, so _refresh hides or shows both with one
    // call.
    _firstSaleNote = new QLabel(panel);
    _firstSaleNote->setObjectName(QStringLiteral("mobileFirstSaleNote"));
    auto* noteLine = new QHBoxLayout(_firstSaleNote);
    noteLine->setContentsMargins(0, 0, 0, 0);
    auto* noteIcon = new QLabel(_firstSaleNote);
    noteIcon->setPixmap(AppIcons::pixmap(QStringLiteral("info"), kWarningColor, 18, devicePixelRatioF()));
    noteLine->addWidget(noteIcon);
    noteLine->addWidget(text(QStringLiteral("El token se generará automáticamente al finalizar tu primera venta."), 13,
                             500, kWarningColor, _firstSaleNote),
                        1);
    column->addWidget(_firstSaleNote);

    auto* syncCard = card(panel, QStringLiteral("mobileSyncCard"));
    auto* syncLine = new QHBoxLayout(syncCard);
    syncLine->setContentsMargins(16, 12, 16, 12);
    auto* syncTexts = new QVBoxLayout;
    syncTexts->addWidget(text(QStringLiteral("Enviar ventas a la nube"), 15, 700, AppTone::onSurface, syncCard));
    syncTexts->addWidget(text(QStringLiteral("Con esto apagado, la app móvil no va a recibir ventas nuevas aunque "
                                             "tengas el token."),
                              13, 400, AppTone::muted, syncCard));
    syncLine->addLayout(syncTexts, 1);
    _sync = new QCheckBox(syncCard);
    _sync->setObjectName(QStringLiteral("mobileSyncSwitch"));
    // clicked comes from the user only, not from setChecked, so showing a stored value in _refresh
    // does not store it again.
    connect(_sync, &QCheckBox::clicked, this, [this](bool on) {
        const Result<void> stored = _settings.updateCloudSyncEnabled(on);
        if (!stored.ok()) {
            Toast::showMessage(this, QStringLiteral("No se pudo guardar el ajuste: ") + stored.error(),
                               ToastKind::error);
            // The box has already flipped when the click arrives; this sets it back to the value
            // still held in the settings.
            _refresh();
        }
    });
    syncLine->addWidget(_sync);
    column->addWidget(syncCard);

    const QStringList steps{QStringLiteral("Descarga 'Tolvano' desde la App Store."),
                            QStringLiteral("Abre la app e introduce el Token de arriba."),
                            QStringLiteral("Permita el celular en el aviso que aparece en esta caja."),
                            QStringLiteral("¡Listo! Verá sus ventas en tiempo real.")};
    // The list counts from 0 and the circles from 1, so steps[0] is shown as step 1.
    for (int i = 0; i < steps.size(); ++i) column->addWidget(stepItem(i + 1, steps[i], panel));

    auto* devicesCard = card(panel, QStringLiteral("mobileDevicesCard"));
    // Stays empty here; _refresh puts the device list in once there is a business id.
    _devicesSlot = new QVBoxLayout(devicesCard);
    _devicesSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(devicesCard);
    column->addStretch();
    return panel;
}

void MobileAppSettingsScreen::_refresh() {
    // Null while the notifier holds no settings. The page then looks as it does without an id,
    // with the sync box unchecked.
    const GeneralSettingsModel* model = _settings.state().value();
    const std::optional<QString> businessId = model ? model->cloudBusinessId : std::nullopt;
    // A stored but empty id counts as none, so "" gives the placeholder token and no device list.
    const bool hasId = businessId && !businessId->isEmpty();
    const QString token = hasId ? *businessId : kNoIdToken;
    _token->setText(token);
    // Setting the text leaves the cursor at its end, and a token wider than the field would show
    // only its tail.
    _token->setCursorPosition(0);
    const QColor tone = hasId ? look::primary(this) : look::muted(this);
    _token->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(tone.name()));
    _tokenBox->setStyleSheet(QStringLiteral("#mobileTokenBox { background: %1; border: 1px solid %2; "
                                            "border-radius: 12px; }")
                                 .arg(look::withOpacity(tone, 0.08).name(QColor::HexArgb),
                                      look::withOpacity(tone, 0.35).name(QColor::HexArgb)));
    _copy->setIcon(AppIcons::icon(QStringLiteral("content_copy"), tone));
    _copy->setEnabled(hasId);
    _firstSaleNote->setVisible(!hasId);
    {
        // Keeps the box from announcing a change that merely mirrors the settings.
        const QSignalBlocker quiet(_sync);
        _sync->setChecked(model && model->cloudSyncEnabled);
    }
    _mockup->setToken(token);

    QWidget* devicesCard = _devicesSlot->parentWidget();
    if (!hasId) {
        // Deleted, not just hidden, because the list owns a watch that would go on for a business
        // no longer set. Deleting also takes it out of the slot's layout.
        delete _devices;
        _devices = nullptr;
    } else if (!_devices || _devices->businessId() != *businessId) {
        // The list cannot change its business, so another id needs a new one. With the same id
        // this branch is skipped: flipping the sync switch, for example, keeps the rows and the
        // running watch. On the first pass the pointer is null and the delete does nothing.
        delete _devices;
        // The preferences pointer is never null from here, so these rows store their answers
        // through MobileApprovedDevices.
        _devices = new ConnectedDevices(*businessId, &_deps.safeSharedPreferences.get(), devicesCard);
        _devicesSlot->addWidget(_devices);
    }
    devicesCard->setVisible(hasId);
}

void MobileAppSettingsScreen::_copyToClipboard() {
    const QString token = _token->text();
    // Copies what the field shows, so this check works on the text: an empty one, or one
    // containing "Pendiente", is not copied. Without an id the button is disabled as well.
    if (token.isEmpty() || token.contains(QLatin1String("Pendiente"))) return;
    QApplication::clipboard()->setText(token);
    Toast::showMessage(this, QStringLiteral("ID copiado al portapapeles"), ToastKind::info, 0,
                       AppIcons::icon(QStringLiteral("check_circle"), Qt::white));
}

void MobileAppSettingsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Compares the page's own width, not the window's; a width of exactly kTwoColumnsAbove still
    // gives one column.
    _arrange(event->size().width() > kTwoColumnsAbove);
}

// Wide: the drawing left (5 parts), the panel right (6); narrow: one column,
// the panel first.
void MobileAppSettingsScreen::_arrange(bool twoColumns) {
    // Dragging the window edge brings many resize events, and only a change of form should touch
    // the layout. _arranged lets the first call through, when _twoColumns does not yet describe
    // anything.
    if (_arranged && twoColumns == _twoColumns) return;
    _arranged = true;
    _twoColumns = twoColumns;
    // Both are taken out first because addWidget appends, and the two forms need opposite orders.
    // Removing leaves the widgets alive with their parent, and does nothing on the first call,
    // when they are not in the layout yet.
    _columns->removeWidget(_infoPanel);
    _columns->removeWidget(_mockupHolder);
    if (twoColumns) {
        _columns->setDirection(QBoxLayout::LeftToRight);
        // The stretch shares what margins and spacing leave: of 1196 pixels, 32 + 32 + 32 go, and
        // 1100 split into 500 and 600 if the minimum widths allow. AlignTop keeps the drawing at
        // the top beside the taller panel.
        _columns->addWidget(_mockupHolder, 5, Qt::AlignTop);
        _columns->addWidget(_infoPanel, 6);
    } else {
        _columns->setDirection(QBoxLayout::TopToBottom);
        _columns->addWidget(_infoPanel, 0);
        _columns->addWidget(_mockupHolder, 0);
    }
    setProperty("twoColumns", twoColumns);
}

#include "moc_mobile_app_settings_screen.cpp"
