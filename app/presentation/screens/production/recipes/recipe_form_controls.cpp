/*
 * Builds the small widgets of the recipe form and turns mouse releases into signals or callbacks.
 * Tiles and chips hold their state in a flag and redraw their symbols when it changes; the tile
 * also paints its own frame. A tile only reports a tap and waits for its owner to call
 * setSelected, while a chip flips itself first and then reports. The link row keeps no link of its
 * own: its owner calls present with the text, the state and both actions each time something
 * changes.
 */
#include "presentation/screens/production/recipes/recipe_form_controls.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace recipe_form {

namespace {
// Qt sends the release to the widget that got the press, even when the pointer has left it. The
// rect check therefore lets a user cancel by dragging out before letting go.
bool isTap(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}
}  // namespace

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    setAppTone(label, AppTone::muted);
    label->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 0.5px;"));
    return label;
}

// Label and button become children of parent, but the returned row has no owner until the caller
// adds it to a layout. The label's stretch of 1 pushes the button to the right edge.
QHBoxLayout* sectionHeader(const QString& text, const QString& addLabel, const char* buttonName,
                           std::function<void()> onAdd, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(sectionLabel(text, parent), 1);
    auto* add = new QPushButton(AppIcons::icon(QStringLiteral("add"), look::primary(parent)), addLabel, parent);
    add->setObjectName(QLatin1String(buttonName));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; font-weight: 600; border: none; "
                       "padding: 4px 8px; }")
            .arg(look::primary(parent).name()));
    // With parent as context the connection ends when parent is destroyed, so onAdd may capture
    // objects that live as long as parent.
    QObject::connect(add, &QPushButton::clicked, parent, std::move(onAdd));
    row->addWidget(add);
    return row;
}

ChoiceTile::ChoiceTile(QString value, QString label, QString icon, QWidget* parent)
    : QWidget(parent), _value(std::move(value)), _icon(std::move(icon)) {
    // A default name; an owner with several groups can replace it to keep equal values apart.
    setObjectName(QStringLiteral("choice_") + _value);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    _radio = new QLabel(this);
    row->addWidget(_radio);
    auto* badge = new QLabel(this);
    badge->setPixmap(AppIcons::pixmap(_icon, look::muted(this), 18, devicePixelRatioF()));
    row->addWidget(badge);
    auto* text = new QLabel(label, this);
    text->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(text, 1);
    // Gives the radio label its first pixmap, so it must come after _radio is created.
    setSelected(false);
}

// Changes the look only and emits nothing. The radio symbol is a pixmap set here, while border and
// tint are read from _selected in paintEvent, hence the update().
void ChoiceTile::setSelected(bool selected) {
    _selected = selected;
    _radio->setPixmap(
        AppIcons::pixmap(selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
                         selected ? look::primary(this) : look::muted(this), 18, devicePixelRatioF()));
    update();
}

void ChoiceTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (isTap(this, event)) emit tapped(_value);
}

void ChoiceTile::paintEvent(QPaintEvent*) {
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(ThemeController::inForce());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = _selected ? 2.0 : 1.0;
    QPainterPath path;
    // A stroke is centred on its path, so the path is inset by half the pen. On a tile 100 wide
    // with pen 2 it runs from 1 to 99 and the stroke covers 0 to 100, with nothing clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 10, 10);
    p.fillPath(path, _selected ? look::withOpacity(look::primary(this), 0.08) : colors.cardSurface);
    p.setPen(QPen(_selected ? look::primary(this) : colors.border, pen));
    p.drawPath(path);
}

FlagChip::FlagChip(QString label, QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(6);
    _box = new QLabel(this);
    _label = new QLabel(label, this);
    row->addWidget(_box);
    row->addWidget(_label, 1);
    refresh();
}

// Does not emit toggled, so code can load a value without triggering its own listeners.
void FlagChip::setValue(bool on) {
    _on = on;
    refresh();
}

// Must run after each change of _on or of the enabled state, since both decide symbol and colour.
// HexArgb keeps the alpha of the dimmed colour, which a plain name() would drop.
void FlagChip::refresh() {
    const QColor color = isEnabled() ? (isTicked() ? look::primary(this) : look::onSurface(this))
                                     : look::withOpacity(look::muted(this), 0.5);
    _box->setPixmap(
        AppIcons::pixmap(isTicked() ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), color,
                         20, devicePixelRatioF()));
    _label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}

// Disabling leaves _on alone: a chip that was on shows unticked while disabled and ticked again
// once enabled.
void FlagChip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) refresh();
}

void FlagChip::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!isEnabled() || !isTap(this, event)) return;
    // The value is stored before the signal goes out, so a listener that calls value() reads the
    // new state.
    setValue(!_on);
    emit toggled(_on);
}

LinkRow::LinkRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recipeLinkRow"));
    // A plain QWidget subclass needs this attribute to draw the border from its style sheet. The
    // selector by object name keeps that border off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#recipeLinkRow { border: 1px solid %1; border-radius: 10px; }")
                      .arg(look::border(this).name(QColor::HexArgb)));
    setMinimumHeight(46);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(10);
    _icon = new QLabel(this);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("recipeLinkText"));
    _text->setTextFormat(Qt::PlainText);
    // Ignored drops the text's width from the layout's demands, so a long name cannot widen the
    // form; present puts the full text in the tooltip.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _clear = new QToolButton(this);
    _clear->setObjectName(QStringLiteral("recipeLinkClear"));
    _clear->setIcon(AppIcons::icon(QStringLiteral("close"), look::muted(this)));
    _clear->setIconSize(QSize(16, 16));
    _clear->setAutoRaise(true);
    _clear->setToolTip(QStringLiteral("Quitar vínculo"));
    connect(_clear, &QToolButton::clicked, this, [this] {
        if (_onClear) _onClear();
    });
    row->addWidget(_icon);
    row->addWidget(_text, 1);
    row->addWidget(_clear);
}

// Replaces both actions together with the look, so none is left over from an earlier link. An
// empty onTap makes the row inert, yet the clear button still shows when linked is true.
void LinkRow::present(const QString& icon, const QString& text, bool linked, std::function<void()> onTap,
                      std::function<void()> onClear) {
    _linked = linked;
    _onTap = std::move(onTap);
    _onClear = std::move(onClear);
    _icon->setPixmap(AppIcons::pixmap(icon, linked ? look::primary(this) : look::muted(this), 20, devicePixelRatioF()));
    _text->setText(text);
    _text->setToolTip(text);
    if (linked)
        clearAppTone(_text);
    else
        setAppTone(_text, AppTone::muted);
    _text->setStyleSheet(linked ? QStringLiteral("font-weight: 700;") : QString());
    _clear->setVisible(linked);
    // Tests the member because onTap has already been moved from.
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString LinkRow::text() const { return _text->text(); }

void LinkRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (isTap(this, event) && _onTap) _onTap();
}

}  // namespace recipe_form

#include "moc_recipe_form_controls.cpp"
