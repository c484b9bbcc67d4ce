/*
 * Keeps the chat's panel and its minimized bubble in step with the controller's state and in the
 * right corner of the overlay. Each controller change runs SupportChatLayer::follow(), which
 * creates the widgets on first need, starts their fades and then places them. Overlay resizes go
 * straight to place(), while a route change that switches corners discards the bubble and runs
 * follow() again. ChatPlacement does the geometry for both widgets. Clicks on the bubble go to the
 * controller and come back as a state change, so the bubble does not show or hide anything itself.
 */
#include "presentation/screens/support/chat/support_chat_layer.h"

#include "core/providers/app_context.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/chat_panel.h"
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace texts = support_chat_texts;

// On a 1280 by 800 window away from sales, the right margin is 24 and the panel 380 by 590, at x =
// 1280 - 24 - 380 = 876 and y = 800 - 20 - 590 = 190. At a width of 400 the panel shrinks to 376,
// leaving 12 on both sides.
ChatPlacement ChatPlacement::of(QSize screen, bool onSales) {
    const int w = screen.width();
    const int h = screen.height();
    ChatPlacement placement;
    placement.right = w < 500 ? 12 : (onSales ? 16 : 24);
    const int width = std::min(380, w - 24);
    // The amounts taken off are the vertical margins: 68 above and 20 below on sales, 20 and 20
    // elsewhere.
    const int height = std::min(590, h - (onSales ? 88 : 40));
    const int left = w - placement.right - width;
    if (onSales) {
        placement.top = 68;
        placement.panel = QRect(left, 68, width, height);
    } else {
        placement.bottom = 20;
        placement.panel = QRect(left, h - 20 - height, width, height);
    }
    return placement;
}

// ---- bubble ---------------------------------------------------------------

MinimizedBubble::MinimizedBubble(SupportChatController& controller, bool onSales, QWidget* parent)
    : QWidget(parent), _controller(controller), _onSales(onSales) {
    setObjectName(QStringLiteral("chatBubble"));
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(8);
    const SupportChatUiState& state = controller.state();
    // Set before follow() runs below, so that its comparison finds no change and the avatar just
    // made is not replaced at once.
    _online = state.chat && state.chat->status == QLatin1String("active");
    _unread = state.chat ? state.chat->unreadClient : 0;
    _avatar = new AgentAvatar(onSales ? 34 : 40, _online, _unread, this);
    line->addWidget(_avatar);
    if (!onSales) {
        _label = chat_look::plainLabel(texts::kTitle, this, 14, 700, Qt::white);
        _label->setObjectName(QStringLiteral("chatBubbleLabel"));
        _label->setWordWrap(false);
        line->addWidget(_label);
    }
    _close = new QToolButton(this);
    _close->setObjectName(QStringLiteral("chatBubbleClose"));
    _close->setIcon(AppIcons::icon(QStringLiteral("close"), Qt::white));
    _close->setIconSize(QSize(18, 18));
    _close->setAutoRaise(true);
    connect(_close, &QToolButton::clicked, this, [this] {
        // The state is read at the moment of the click, since the conversation may have ended
        // after the bubble was built. An open one goes through requestEnd() rather than being
        // closed directly.
        const SupportChatUiState& now = _controller.state();
        if (now.chat && now.chat->isOpen())
            _controller.requestEnd();
        else
            _controller.close();
    });
    line->addWidget(_close);
    follow(state);
    adjustSize();
}

void MinimizedBubble::follow(const SupportChatUiState& state) {
    const bool open = state.chat && state.chat->isOpen();
    _close->setToolTip(open ? QStringLiteral("Finalizar conversación") : QStringLiteral("Cerrar"));
    const bool online = state.chat && state.chat->status == QLatin1String("active");
    const qint64 unread = state.chat ? state.chat->unreadClient : 0;
    // The tooltip is refreshed on every call, but the avatar receives its figures through its
    // constructor, so it is replaced, and only when one of them differs.
    if (online == _online && unread == _unread) return;
    _online = online;
    _unread = unread;
    auto* fresh = new AgentAvatar(_onSales ? 34 : 40, online, unread, this);
    // The layout hands back the old item; it is ours to delete.
    delete layout()->replaceWidget(_avatar, fresh);
    delete _avatar;
    _avatar = fresh;
}

void MinimizedBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look::primary(this));
    // A radius of half the height gives fully round ends, and the half-pixel inset keeps the
    // smoothed edge inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
}

// QWidget ignores presses by default, which would pass this one on to the parent widget.
void MinimizedBubble::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MinimizedBubble::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the bubble before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) _controller.open();
}

// ---- panel host -------------------------------------------------------------

ChatPanelHost::ChatPanelHost(const SupportScreenDeps& deps, bool open, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chatPanelHost"));
    _panel = new ChatPanel(deps, this);
    _opacity = new QGraphicsOpacityEffect(this);
    _opacity->setEnabled(false);
    setGraphicsEffect(_opacity);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal raw = value.toReal();
        // The value runs from 0 to 1 on opening and from 1 to 0 on closing. At 0.5 the opening
        // curve gives 0.875, a shift of 2 pixels; the closing curve gives 0.125, a shift of 16.
        const QEasingCurve curve(_open ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
        apply(curve.valueForProgress(raw));
    });
    connect(&_anim, &QAbstractAnimation::finished, this, [this] {
        apply(_open ? 1.0 : 0.0);
        // Closed, the panel is out of layout and painting until it opens again.
        if (!_open) hide();
    });
    hide();
    // Runs before the first place(), so the host has no resting rectangle yet; the layer places it
    // straight after construction.
    if (open) setOpen(true);
}

// The panel keeps its place and size inside the host, and only the host moves. Applying the
// current progress again lets a resize during the animation keep its shift.
void ChatPanelHost::place(const QRect& rest, bool onSales) {
    _rest = rest;
    _onSales = onSales;
    _panel->setGeometry(QRect(QPoint(0, 0), rest.size()));
    apply(_t);
}

void ChatPanelHost::apply(qreal t) {
    _t = t;
    // Fully closed, the host lies 18 pixels off its resting place: above it on the sales screen,
    // below it elsewhere. At t = 1 the shift is zero.
    const int shift = int(std::lround(18.0 * (1.0 - t))) * (_onSales ? -1 : 1);
    setGeometry(_rest.translated(0, shift));
    // At full opacity the effect is switched off, so the panel paints directly instead of through
    // an offscreen image.
    _opacity->setEnabled(t < 1.0);
    _opacity->setOpacity(t);
}

void ChatPanelHost::setOpen(bool open) {
    // A repeated request to open is let through while the host is not visible, for instance
    // because an ancestor is hidden.
    if (open == _open && (open ? isVisible() : true)) return;
    _open = open;
    // While it fades out, the panel already lets clicks through to the page beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    if (open) {
        show();
        raise();
    }
    _anim.stop();
    _anim.setDirection(QAbstractAnimation::Forward);
    _anim.setStartValue(open ? 0.0 : 1.0);
    _anim.setEndValue(open ? 1.0 : 0.0);
    // Resume from where the curve stands.
    chat_motion::run(_anim, open ? 300 : 240);
}

// ---- layer ----------------------------------------------------------------

SupportChatLayer::SupportChatLayer(const SupportScreenDeps& deps, std::function<QString()> currentPath,
                                   QWidget* overlay)
    : QObject(overlay),
      _deps(deps),
      _controller(deps.supportChat.get()),
      _currentPath(std::move(currentPath)),
      _overlay(overlay) {
    setObjectName(QStringLiteral("supportChatLayer"));
    _onSales = readOnSales();
    overlay->installEventFilter(this);
    _bubbleFade.setStartValue(0.0);
    _bubbleFade.setEndValue(1.0);
    connect(&_bubbleFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (_bubbleOpacity) _bubbleOpacity->setOpacity(value.toReal());
    });
    connect(&_bubbleFade, &QAbstractAnimation::finished, this, [this] {
        if (!_bubble) return;
        if (_bubbleOpacity) _bubbleOpacity->setEnabled(false);
        if (!_bubbleWanted) _bubble->hide();
    });
    // follow() is also called once by hand, because the signal reports later changes and not the
    // state the controller already has.
    connect(&_controller, &NotifierBase::changed, this, &SupportChatLayer::follow);
    follow();
}

bool SupportChatLayer::readOnSales() const {
    if (!_currentPath) return false;
    try {
        return _currentPath().startsWith(QLatin1String("/ventas"));
    } catch (...) {
        // A path that cannot be read counts as not being on the sales screen.
        return false;
    }
}

void SupportChatLayer::routeChanged() {
    const bool next = readOnSales();
    if (next == _onSales) return;
    QTimer::singleShot(0, this, [this, next] {
        // Several route changes may queue this before the first one runs, so the later ones find
        // the corner already set and stop here.
        if (next == _onSales) return;
        _onSales = next;
        if (_bubble) {
            // Rebuilt for its new corner, with or without its label.
            delete _bubble;
            // The effect belonged to the bubble and was deleted with it. _bubble clears itself,
            // being a QPointer, but this plain pointer must be reset by hand.
            _bubbleOpacity = nullptr;
        }
        follow();
    });
}

bool SupportChatLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _overlay && event->type() == QEvent::Resize) place();
    return QObject::eventFilter(watched, event);
}

void SupportChatLayer::follow() {
    const SupportChatUiState& state = _controller.state();
    // Once set, this stays set, so the panel is kept through later hiding instead of being
    // rebuilt.
    if (state.mode != ChatWindowMode::hidden) _shownOnce = true;
    if (_shownOnce && !_host) _host = new ChatPanelHost(_deps, state.mode == ChatWindowMode::open, _overlay);
    if (_host) _host->setOpen(state.mode == ChatWindowMode::open);
    showBubble(state.mode == ChatWindowMode::minimized);
    if (_bubble) _bubble->follow(state);
    // Comes last because the steps above may have created a widget or changed the bubble's size.
    place();
}

void SupportChatLayer::showBubble(bool shown) {
    // The second half lets a wanted but missing bubble be built again, as happens after
    // routeChanged() has deleted it.
    if (shown == _bubbleWanted && (!shown || _bubble)) return;
    _bubbleWanted = shown;
    if (shown && !_bubble) {
        _bubble = new MinimizedBubble(_controller, _onSales, _overlay);
        _bubbleOpacity = new QGraphicsOpacityEffect(_bubble);
        _bubble->setGraphicsEffect(_bubbleOpacity);
    }
    if (!_bubble) return;
    if (shown) {
        _bubble->show();
        _bubble->raise();
    }
    // The effect is switched off at the end of each fade, so it must be on again for the next one
    // to show.
    if (_bubbleOpacity) _bubbleOpacity->setEnabled(true);
    _bubbleFade.stop();
    // A fade reversed halfway goes on from the opacity it had reached, without a jump.
    _bubbleFade.setStartValue(_bubbleOpacity ? _bubbleOpacity->opacity() : 0.0);
    _bubbleFade.setEndValue(shown ? 1.0 : 0.0);
    chat_motion::run(_bubbleFade, 220);
}

void SupportChatLayer::place() {
    const ChatPlacement placement = ChatPlacement::of(_overlay->size(), _onSales);
    if (_host) _host->place(placement.panel, _onSales);
    if (_bubble) {
        _bubble->adjustSize();
        const QSize size = _bubble->sizeHint();
        const int x = _overlay->width() - placement.right - size.width();
        // A bubble of 200 by 48 in a 1280 by 800 window away from sales lands at x = 1280 - 24 -
        // 200 = 1056 and y = 800 - 20 - 48 = 732.
        const int y = _onSales ? placement.top : _overlay->height() - placement.bottom - size.height();
        _bubble->setGeometry(x, y, size.width(), size.height());
    }
}

#include "moc_support_chat_layer.cpp"
