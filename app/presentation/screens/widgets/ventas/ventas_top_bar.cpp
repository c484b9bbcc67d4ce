/*
 * Draws the header of the sales screen: a button that leaves it, a centre that switches between
 * title and message, and the cashier's name. The message and the cashier follow their notifiers,
 * each through a method that reads the current state afresh, and the constructor calls both once
 * for the starting state. The button animates its own scale and calls the leave callback through a
 * timer, a short while after a release inside it.
 */
#include "presentation/screens/widgets/ventas/ventas_top_bar.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace {

// Builds a row with a 22 px icon and the given label, which becomes a child of the new box. The
// box always has a layout, and the constructor below relies on that to change margins and
// alignment.
QWidget* iconAndText(const QString& icon, const QColor& colour, QLabel* text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* picture = new QLabel(box);
    // Rendered for the parent's pixel ratio, so the icon stays sharp on a scaled display.
    picture->setPixmap(AppIcons::pixmap(icon, colour, 22, parent->devicePixelRatioF()));
    row->addWidget(picture);
    text->setParent(box);
    row->addWidget(text);
    return box;
}

}  // namespace

// The timers are kept by reference and must outlive the button.
VentasBackButton::VentasBackButton(Timers& timers, std::function<void()> onLeave, QWidget* parent)
    : QWidget(parent), _timers(timers), _onLeave(std::move(onLeave)), _animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("ventasBackButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    _animation->setDuration(120);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _scale = value.toDouble();
        update();
    });
}

void VentasBackButton::animateTo(double scale) {
    // Stopped first so that the new start and end values apply to a fresh run. Once a step has
    // run, _scale holds the last one, so a release halfway through the press grows back from
    // there.
    _animation->stop();
    _animation->setStartValue(_scale);
    _animation->setEndValue(scale);
    _animation->start();
    // The state is the target at once; the drawing follows.
    _scale = scale;
}

void VentasBackButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While the animation runs its current value is drawn, because animateTo has already set
    // _scale to the target.
    const double shown =
        _animation->state() == QAbstractAnimation::Running ? _animation->currentValue().toDouble() : _scale;
    // Moves the origin to the centre and back, so the pill shrinks evenly: at scale 0.9 a width of
    // 100 is drawn from 5 to 95.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(shown, shown);
    painter.translate(-width() / 2.0, -height() / 2.0);
    const QColor primary = look::primary(this);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    painter.fillPath(pill, look::withOpacity(primary, _hovered ? 0.18 : 0.08));
    painter.drawPixmap(QRect(12, (height() - 22) / 2, 22, 22),
                       AppIcons::pixmap(QStringLiteral("arrow_back"), primary, 22, devicePixelRatioF()));
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(primary);
    // The text starts at 42, which is the icon's left edge 12, its width 22 and a gap of 8; the
    // width of the rectangle leaves 6 px free on the right.
    painter.drawText(QRect(42, 0, width() - 48, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Inicio"));
}

void VentasBackButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) animateTo(kPressedScale);
}

void VentasBackButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Grows back before the position is checked, so a cancelled press doesn't leave the button
    // small.
    animateTo(1.0);
    // Released outside: a cancelled press.
    if (!rect().contains(event->position().toPoint())) return;
    // The button may be destroyed before the delay is over; the callback then finds a null pointer
    // and doesn't leave.
    QPointer<VentasBackButton> self(this);
    _timers.singleShot(kLeaveDelay, [self] {
        if (self && self->_onLeave) self->_onLeave();
    });
}

void VentasBackButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    _hovered = true;
    update();
}

void VentasBackButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    _hovered = false;
    update();
}

VentasTopBar::VentasTopBar(const VentasScreenDeps& deps, std::function<void()> onLeave, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("ventasTopBar"));
    setFixedHeight(kHeight);
    // A QWidget subclass paints the background and border of its style sheet only with this
    // attribute. The id selector below keeps those rules off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ventasTopBar { background: %1; border-bottom: 1px solid %2; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 16, 8);
    _back = new VentasBackButton(deps.timers.get(), std::move(onLeave), this);

    // The order of the pages matters: the title is page 0 and the message page 1, and showsMessage
    // and followMessage count on these numbers.
    _centre = new QStackedWidget(this);
    _title = new QLabel(QStringLiteral("Punto de Venta"));
    _title->setObjectName(QStringLiteral("ventasTitle"));
    _title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    _centre->addWidget(iconAndText(QStringLiteral("point_of_sale"), look::primary(this), _title, _centre));
    _message = new QLabel;
    _message->setObjectName(QStringLiteral("ventasTopMessage"));
    _message->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: 700;"));
    auto* pill = iconAndText(QStringLiteral("check_circle"), Qt::white, _message, _centre);
    pill->setObjectName(QStringLiteral("ventasSuccessPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(
        QStringLiteral("#ventasSuccessPill { background: %1; border-radius: 20px; }").arg(look::success(this).name()));
    // Replaces the zero margins set by iconAndText, so the text keeps clear of the rounded ends.
    pill->layout()->setContentsMargins(16, 6, 18, 6);
    // The stack stretches its page to the full size. The pill therefore sits inside a page of its
    // own, between two stretches that keep it centred and as narrow as its content.
    auto* pillPage = new QWidget(_centre);
    auto* pillRow = new QHBoxLayout(pillPage);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addStretch(1);
    pillRow->addWidget(pill);
    pillRow->addStretch(1);
    _centre->addWidget(pillPage);
    auto* titlePage = _centre->widget(0);
    titlePage->layout()->setAlignment(Qt::AlignCenter);

    _cashier = new QLabel;
    _cashier->setObjectName(QStringLiteral("ventasCashier"));
    _cashier->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    auto* cashier = iconAndText(QStringLiteral("person"), look::muted(this), _cashier, this);

    // Equal stretch on both sides and double in the middle, so the centre doesn't drift with the
    // length of the cashier's name as long as the space suffices.
    row->addWidget(_back, 1, Qt::AlignLeft);
    row->addWidget(_centre, 2);
    row->addWidget(cashier, 1, Qt::AlignRight);

    connect(&deps.topMessage.get(), &NotifierBase::changed, this, [this] { followMessage(); });
    connect(&deps.auth.get(), &NotifierBase::changed, this, [this] { followCashier(); });
    // The signals report only later changes, so the state at construction has to be read here.
    followMessage();
    followCashier();
}

QString VentasTopBar::centreText() const { return showsMessage() ? _message->text() : _title->text(); }

bool VentasTopBar::showsMessage() const { return _centre->currentIndex() == 1; }

QString VentasTopBar::cashierText() const { return _cashier->text(); }

void VentasTopBar::followMessage() {
    // The presence of a value decides, not its content: an empty string would still show the
    // message page.
    const std::optional<QString>& text = _deps.topMessage.get().state();
    const int page = text ? 1 : 0;
    if (text) _message->setText(*text);
    // A message that replaces another changes only the text; the animation is kept for a switch
    // between the pages.
    if (page == _centre->currentIndex()) return;
    _centre->setCurrentIndex(page);
    // The new content fades in while sliding down from half its height.
    QWidget* shown = _centre->currentWidget();
    auto* fade = new QGraphicsOpacityEffect(shown);
    shown->setGraphicsEffect(fade);
    auto* animation = new QVariantAnimation(shown);
    animation->setDuration(300);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, shown, [shown, fade](const QVariant& value) {
        const double t = value.toDouble();
        fade->setOpacity(t);
        // On a page 40 px high the offset runs from -20 at the start through -10 at t 0.5 to 0.
        shown->move(shown->x(), -int((1.0 - t) * shown->height() / 2));
    });
    connect(animation, &QVariantAnimation::finished, shown, [shown] {
        // Takes the opacity effect off again, so the page at rest is painted directly and sits
        // exactly at the top.
        shown->setGraphicsEffect(nullptr);
        shown->move(shown->x(), 0);
    });
    // The animation deletes itself when it ends, so the page doesn't collect one for each switch.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VentasTopBar::followCashier() {
    const std::optional<UserModel>& user = _deps.auth.get().state().user;
    // Without a signed-in user the label shows a fixed text instead of staying blank.
    _cashier->setText(user ? user->username : QStringLiteral("Cajero no asignado"));
}

#include "moc_ventas_top_bar.cpp"
