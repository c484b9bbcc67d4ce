/*
 * Draws a round floating button that opens the support chat and hides itself whenever the chat is
 * not in its hidden mode. Two animations drive it: one lifts the circle and lowers it again, the
 * other fades and scales it as the chat's mode changes. Both only change values and ask for a
 * repaint; paintEvent combines them into one picture. Input is switched off as soon as hiding
 * begins, not when the fade ends.
 */
#include "presentation/screens/support/support_fab.h"

#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace {
// Room around the circle: the rise above it, the shadow below.
constexpr int kSide = 6;
constexpr int kTop = 6;
// At the top of a bob the shadow's centre is 20 below the circle's and its radius is 33, so it
// reaches 20 past the circle's lower edge. The rest is spare room for the overshoot in scale.
constexpr int kBelow = 28;

qreal lerp(qreal from, qreal to, qreal t) { return from + (to - from) * t; }
// Stretches the part of progress after `begin` over 0 to 1, with 0 before it. With begin 0.35, a
// progress of 0.675 gives 0.5. `begin` must be below 1, as 1 - begin divides.
qreal within(qreal progress, qreal begin) { return std::clamp((progress - begin) / (1.0 - begin), 0.0, 1.0); }
}  // namespace

SupportFab::SupportFab(const SupportScreenDeps& deps, QWidget* parent, int greetingBobs)
    : QAbstractButton(parent), _float(this), _presence(this) {
    setObjectName(QStringLiteral("supportFab"));
    setToolTip(QStringLiteral("Soporte Tolvano"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kDiameter + 2 * kSide, kDiameter + kTop + kBelow);
    setAttribute(Qt::WA_Hover);

    _float.setObjectName(QStringLiteral("supportFabFloat"));
    _float.setStartValue(0.0);
    _float.setEndValue(1.0);
    // This is the time of one direction, so a whole bob, up and down, takes twice as long.
    _float.setDuration(kBobMs);
    connect(&_float, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&_float, &QAbstractAnimation::finished, this, &SupportFab::onBobEnded);

    _presence.setObjectName(QStringLiteral("supportFabPresence"));
    _presence.setStartValue(0.0);
    connect(&_presence, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { onPresence(value.toReal()); });

    connect(this, &QAbstractButton::clicked, this, [this, supportChat = deps.supportChat] {
        // A click from the keyboard or from code does not pass through hitButton, so the flag is
        // tested here too.
        if (_accepting) supportChat->open();
    });
    SupportChatController& chat = deps.supportChat.get();
    connect(&chat, &NotifierBase::changed, this, [this, &chat] { followChat(chat.state().mode); });
    // Picks up a chat that is already open: the button starts out as shown, so only a mode other
    // than hidden sets off a fade here.
    followChat(chat.state().mode);
    bob(greetingBobs);
}

QRect SupportFab::circle() const { return {kSide, kTop, kDiameter, kDiameter}; }

// Subtracts the margins so that the circle, not the widget, lands at the distances asked for. In a
// parent 1000 wide with right 24, the widget goes to x = 904 and the circle spans 910 to 976. The
// parent's size is read once, so call this again after a resize.
void SupportFab::placeAt(int right, int bottom) {
    const QWidget* parent = parentWidget();
    if (!parent) return;
    move(parent->width() - right - kDiameter - kSide, parent->height() - bottom - kDiameter - kTop);
}

int SupportFab::reachFrom(int bottom) { return bottom + kDiameter + kTop; }

void SupportFab::bob(int times) {
    if (times <= 0 || isBobbing()) return;
    // Counts the bobs still to come after the one starting now; onBobEnded uses them up.
    _bobsLeft = times - 1;
    _float.setDirection(QAbstractAnimation::Forward);
    _float.start();
}

// Forward, then back while still shown, then the next bob if any.
void SupportFab::onBobEnded() {
    // The direction tells which half has just ended. A button hidden at the top stops there, and
    // the next bob() sets the direction forward again.
    if (_float.direction() == QAbstractAnimation::Forward) {
        if (!isVisible()) return;
        _float.setDirection(QAbstractAnimation::Backward);
        _float.start();
        return;
    }
    if (_bobsLeft <= 0) return;
    --_bobsLeft;
    _float.setDirection(QAbstractAnimation::Forward);
    _float.start();
}

void SupportFab::followChat(ChatWindowMode mode) {
    const bool show = mode == ChatWindowMode::hidden;
    // Going from open to minimised changes nothing here, and returning early keeps a running fade
    // from starting over.
    if (show == _showing) return;
    _showing = show;
    _accepting = show;
    setAttribute(Qt::WA_TransparentForMouseEvents, !show);
    // The new fade starts from what is on screen now, so reversing one halfway does not jump.
    // These must be stored before start(), which may deliver a first value at once.
    _fromOpacity = _opacity;
    _fromScale = _scale;
    _presence.stop();
    const int duration = show ? 320 : 120;
    _presence.setDuration(duration);
    // With the end value equal to the duration, the animated value is the elapsed time in
    // milliseconds, which is what onPresence expects.
    _presence.setEndValue(qreal(duration));
    _presence.start();
}

void SupportFab::onPresence(qreal elapsedMs) {
    if (_showing) {
        // Fades in over the last 65 % of 260 ms; grows back with an overshoot.
        const QEasingCurve out(QEasingCurve::OutCubic);
        const QEasingCurve back(QEasingCurve::OutBack);
        // The fade runs from 91 ms to 260 ms and the growth from 96 ms to 320 ms. OutBack goes
        // past 1 before settling, so the scale is briefly above its final value.
        _opacity = lerp(_fromOpacity, 1.0, out.valueForProgress(within(std::min(elapsedMs / 260.0, 1.0), 0.35)));
        _scale = lerp(_fromScale, 1.0, back.valueForProgress(within(elapsedMs / 320.0, 0.3)));
    } else {
        const QEasingCurve in(QEasingCurve::InCubic);
        const qreal t = in.valueForProgress(std::min(elapsedMs / 120.0, 1.0));
        // Hiding fades out fully but shrinks only to 0.6, so a later return grows from there.
        _opacity = lerp(_fromOpacity, 0.0, t);
        _scale = lerp(_fromScale, 0.6, t);
    }
    update();
}

void SupportFab::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (_accepting) bob(1);
}

void SupportFab::mousePressEvent(QMouseEvent* event) {
    if (!_accepting) {
        // An ignored press is passed on to the parent widget instead of being swallowed.
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

// Compares squared distances, so the corners of the widget do not count: a point 24 right and 24
// down gives 1152, above 33² = 1089. The circle tested is the one at rest, so the target does not
// move during a bob.
bool SupportFab::hitButton(const QPoint& pos) const {
    const QPointF centre = QRectF(circle()).center();
    const QPointF d = QPointF(pos) - centre;
    return _accepting && d.x() * d.x() + d.y() * d.y() <= (kDiameter / 2.0) * (kDiameter / 2.0);
}

void SupportFab::paintEvent(QPaintEvent*) {
    if (_opacity <= 0.0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_opacity);
    // The animation itself runs evenly; the easing is applied here, to the one value that moves
    // both shadow and button.
    const qreal t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(_float.currentValue().toReal());
    const QPointF centre = QRectF(circle()).center();
    // Moving the centre to the origin and back makes the scaling happen around the circle's middle
    // rather than the widget's corner.
    p.translate(centre);
    p.scale(_scale, _scale);
    p.translate(-centre);

    // The shadow fades and widens as the button rises.
    const qreal radius = kDiameter / 2.0 - 8.0;
    const qreal blur = 12.0 + 4.0 * t;
    const QPointF shadowCentre = centre + QPointF(0, 16.0 + 4.0 * t);
    QRadialGradient shade(shadowCentre, radius + blur / 2.0);
    QColor dark(0, 0, 0, int(255 * (0.22 - 0.07 * t)));
    // The shade stays full up to this stop, then fades out at the rim. At rest that is (25 - 6) /
    // 31 = 0.61 with an alpha of 56; at the top it is 17 / 33 = 0.52 with 38.
    shade.setColorAt(std::max(0.0, (radius - blur / 2.0) / (radius + blur / 2.0)), dark);
    dark.setAlpha(0);
    shade.setColorAt(1.0, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(shadowCentre, radius + blur / 2.0, radius + blur / 2.0);

    // Rises by at most 4, which fits in the 6 left above the circle.
    const QRectF button = QRectF(circle()).translated(0, -4.0 * t);
    p.setBrush(look::primary(this));
    p.drawEllipse(button);
    const QPixmap icon = AppIcons::pixmap(QStringLiteral("support_agent"), Qt::white, 32, devicePixelRatioF());
    p.drawPixmap(QPointF(button.left() + 17, button.top() + 17), icon);
}

#include "moc_support_fab.cpp"
