/*
 * Paints and refreshes the small parts around a support conversation. BouncingDots and AgentAvatar
 * draw themselves from values fixed at construction, while PinnedTopic and WaitingBanner build
 * their labels once and refill them when new data is passed in. Two things run over time: the
 * dots' looping animation, which follows the motion gate, and the banner's one-second timer, which
 * lives between a show and a hide event. The banner holds a set of dots of its own and reads the
 * time from the injected clock.
 */
#include "presentation/screens/support/chat/chat_widgets.h"

#include "presentation/overlays/motion_gate.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/chat_message_delegate.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace texts = support_chat_texts;
using namespace std::chrono_literals;

// ---- dots -----------------------------------------------------------------

BouncingDots::BouncingDots(QColor color, qreal low, int cycleMs, QWidget* parent)
    : QWidget(parent), _color(std::move(color)), _low(low), _cycleMs(cycleMs) {
    // Three dots of 7 px with two gaps of 5 px make 31 px, and the 4 px above them is headroom for
    // the rise.
    setFixedSize(3 * 7 + 2 * 5, 7 + 4);
    _cycle.setStartValue(0.0);
    _cycle.setEndValue(1.0);
    _cycle.setLoopCount(-1);
    connect(&_cycle, &QVariantAnimation::valueChanged, this, [this] { update(); });
    _gate = new MotionGate(this, [this] { follow(); });
}

qreal BouncingDots::phase() const { return _cycle.currentValue().toReal(); }

// Safe to call repeatedly: a cycle that is already running is left alone, so the dots don't jump
// back to the start. The duration is worked out at each start, and at speed 0 nothing starts, so
// the phase stands still.
void BouncingDots::follow() {
    if (!_gate->seen()) {
        _cycle.stop();
    } else if (_cycle.state() != QAbstractAnimation::Running && chat_motion::speed() > 0) {  // still in tests
        _cycle.setDuration(chat_motion::duration(_cycleMs));
        _cycle.start();
    }
}

void BouncingDots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    for (int i = 0; i < 3; ++i) {
        const DotPose pose = dotPose(phase(), i, _low);
        p.setOpacity(pose.opacity);
        // Dots start every 12 px (7 + 5), at x = 0, 12 and 24. At rest y is 4 and the dot touches
        // the bottom edge at 11; a rise of 4 brings it to the top edge.
        p.drawEllipse(QRectF(i * 12, 3.5 - pose.rise + 0.5, 7, 7));
    }
}

// ---- avatar ---------------------------------------------------------------

AgentAvatar::AgentAvatar(int size, bool online, qint64 unread, QWidget* parent)
    : QWidget(parent), _size(size), _online(online), _unread(unread) {
    setObjectName(QStringLiteral("agentAvatar"));
    setToolTip(texts::kTitle);
    // The circle takes size x size at the lower left; the extra 8 px on the right and 4 px on top
    // let the badge overhang it.
    setFixedSize(size + 8, size + 4);
    // Clicks pass through to whatever lies beneath the avatar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Zero and negative counts give no badge, 9 gives "9" and 10 or more gives "9+", so the text never
// exceeds two characters.
QString AgentAvatar::badgeFor(qint64 unread) {
    if (unread <= 0) return {};
    return unread >= 10 ? QStringLiteral("9+") : QString::number(unread);
}

QString AgentAvatar::badgeText() const { return badgeFor(_unread); }

void AgentAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 4, _size, _size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 56));
    p.drawEllipse(circle);
    const int icon = _size * 3 / 5;
    p.drawPixmap(QPointF(circle.center().x() - icon / 2.0, circle.center().y() - icon / 2.0),
                 AppIcons::pixmap(QStringLiteral("support_agent"), Qt::white, icon, devicePixelRatioF()));
    // The green dot of radius 4.5 is painted over a white one of radius 6, which leaves a 1.5 px
    // ring between it and the circle.
    if (_online) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(circle.right() - 5, circle.bottom() - 5), 6, 6);
        p.setBrush(QColor(0x34, 0xA8, 0x53));
        p.drawEllipse(QPointF(circle.right() - 5, circle.bottom() - 5), 4.5, 4.5);
    }
    const QString badge = badgeText();
    if (!badge.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        // The minimum width equals the height of 16, so a narrow digit sits in a full circle;
        // wider text gets 4 px on each side and stretches it into a pill.
        const qreal w = std::max<qreal>(16, QFontMetricsF(font).horizontalAdvance(badge) + 8);
        const QRectF pill(width() - w, 0, w, 16);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawRoundedRect(pill, 8, 8);
        // The pen has been off since the circle was drawn, and without one the text would not
        // appear.
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, badge);
    }
}

// ---- pinned topic -----------------------------------------------------------

PinnedTopic::PinnedTopic(const SupportChat& chat, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pinnedTopic"));
    // A plain QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pinnedTopic { background: %1; border-bottom: 1px solid %2; }")
                      .arg(look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb),
                           look::border(this).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(8);
    line->addWidget(chat_look::iconLabel(QStringLiteral("push_pin"), look::primary(this), 16, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    _label = chat_look::plainLabel({}, this, 11, 700, AppTone::primary);
    _label->setObjectName(QStringLiteral("pinnedTopicLabel"));
    _problem = chat_look::plainLabel({}, this, 13);
    _problem->setObjectName(QStringLiteral("pinnedTopicProblem"));
    column->addWidget(_label);
    column->addWidget(_problem);
    line->addLayout(column, 1);
    // Runs last because setChat() writes to both labels created above.
    setChat(chat);
}

void PinnedTopic::setChat(const SupportChat& chat) {
    _label->setText(texts::pinnedLabel(chat));
    // The tooltip keeps the whole problem, as the label may show a shortened form.
    _problem->setToolTip(chat.problem);
    _text = chat.problem;
    wrap();
}

void PinnedTopic::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    wrap();
}

// Three lines at most, the rest cut with an ellipsis.
void PinnedTopic::wrap() {
    const QFontMetrics metrics(_problem->font());
    // Before the first layout the label has no useful width, so 300 px stands in; the resize event
    // then wraps again with the real one.
    const int width = _problem->width() > 60 ? _problem->width() : 300;
    QStringList lines;
    // Collapses line breaks and repeated spaces, so the line breaks shown are the ones chosen
    // here.
    QString rest = _text.simplified();
    for (int i = 0; i < 3 && !rest.isEmpty(); ++i) {
        // The third line takes everything left and elides it; an earlier line that already fits
        // passes through elidedText unchanged and ends the loop.
        if (i == 2 || metrics.horizontalAdvance(rest) <= width) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Shortens the line until it fits, then steps back to the last space in it. If 10
        // characters of "printer does not work" fit, "printer do" is cut at 7, giving "printer"
        // and leaving "does not work". A word too long for the line is split where it stops
        // fitting, and at least one character is taken, so the loop moves on.
        int cut = rest.size();
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width) --cut;
        const int space = rest.left(cut).lastIndexOf(QLatin1Char(' '));
        if (space > 0) cut = space;
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    _problem->setText(lines.join(QLatin1Char('\n')));
}

// ---- waiting banner -----------------------------------------------------------

WaitingBanner::WaitingBanner(const Clock& clock, Timers& timers, QWidget* parent)
    : QWidget(parent), _clock(clock), _timers(timers) {
    setObjectName(QStringLiteral("waitingBanner"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#waitingBanner { background: %1; }")
                      .arg(look::withOpacity(look::warning(this), 0.12).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(10);
    line->addWidget(new BouncingDots(look::primary(this), 0.45, 1200, this));
    line->addWidget(
        chat_look::plainLabel(QStringLiteral("Conectando con un técnico. Puede seguir escribiendo."), this, 12), 1);
    _left = chat_look::plainLabel({}, this, 13, 700);
    _left->setObjectName(QStringLiteral("waitingCountdown"));
    // Keeps the countdown on one line while the message beside it takes the remaining width.
    _left->setWordWrap(false);
    line->addWidget(_left);
    refresh();
}

// The timer's callback captures this, so it must not outlive the banner.
WaitingBanner::~WaitingBanner() { _tick.cancel(); }

void WaitingBanner::setExpiresAt(const std::optional<QDateTime>& expiresAt) {
    _expiresAt = expiresAt;
    refresh();
}

QString WaitingBanner::countdownText() const { return _left->text(); }

// Works from the deadline and the current time rather than counting down, so a late or skipped
// tick causes no drift.
void WaitingBanner::refresh() { _left->setText(texts::countdown(_expiresAt, _clock.now())); }

// Refreshes at once, since the text may be stale after a hidden spell and the first tick is a
// second away. Cancelling first keeps a second show event from leaving two timers running.
void WaitingBanner::showEvent(QShowEvent*) {
    refresh();
    _tick.cancel();
    _tick = _timers.periodic(1s, [this] { refresh(); });
}

void WaitingBanner::hideEvent(QHideEvent*) { _tick.cancel(); }

#include "moc_chat_widgets.cpp"
