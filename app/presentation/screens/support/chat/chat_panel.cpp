/*
 * Builds the chat window: a header, one exchangeable body and an overlay that asks before an open
 * chat is ended. Buttons call the controller, and its changed signal leads to ChatPanel::follow,
 * which updates the header, swaps the body if the state calls for another one, and shows or
 * removes the overlay. The overlay is the one part that clicks also open and close directly.
 * Replaced widgets are hidden at once but deleted later, since the click being handled may come
 * from inside them.
 */
#include "presentation/screens/support/chat/chat_panel.h"

#include "core/design/app_tone.h"
#include "core/providers/app_context.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/screens/support/chat/conversation_view.h"
#include "presentation/screens/support/chat/history_view.h"
#include "presentation/screens/support/chat/intro_form.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace texts = support_chat_texts;
using chat_look::ButtonKind;

namespace {

// False both when there is no chat and when the chat has ended.
bool chatOpen(const SupportChatUiState& state) { return state.chat && state.chat->isOpen(); }

// A still picture of the body that was, fading out over the new one.
class FadeCover final : public QWidget {
public:
    FadeCover(QPixmap picture, QWidget* parent) : QWidget(parent), _picture(std::move(picture)) {
        // Clicks pass through the fading picture to the new body beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(qreal opacity) {
        _opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(_opacity);
        p.drawPixmap(0, 0, _picture);
    }

private:
    QPixmap _picture;
    qreal _opacity = 1;
};

}  // namespace

// ---- header ---------------------------------------------------------------

ChatHeader::ChatHeader(SupportChatController& controller, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("chatHeader"));
    _line = new QHBoxLayout(this);
    _line->setContentsMargins(12, 10, 8, 10);
    _line->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(chat_look::plainLabel(texts::kTitle, this, 15, 700, Qt::white));
    _subtitle = chat_look::plainLabel({}, this, 12, 400, QColor(255, 255, 255, 220));
    _subtitle->setObjectName(QStringLiteral("chatHeaderSubtitle"));
    _subtitle->setWordWrap(false);
    _subtitle->setMinimumWidth(10);
    // With an ignored width hint, a long subtitle cannot widen the header; the layout hands the
    // label what is left and elide cuts the text to that.
    _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(_subtitle);
    _line->addLayout(titles, 1);
    _history = tool(QStringLiteral("history"), QStringLiteral("Mis conversaciones"), "chatHeaderHistory");
    connect(_history, &QToolButton::clicked, this, [this] { _controller.showHistory(); });
    QToolButton* minimize = tool(QStringLiteral("minimize"), QStringLiteral("Minimizar"), "chatHeaderMinimize");
    connect(minimize, &QToolButton::clicked, this, [this] { _controller.minimize(); });
    QToolButton* close = tool(QStringLiteral("close"), QStringLiteral("Cerrar"), "chatHeaderClose");
    connect(close, &QToolButton::clicked, this, [onClose] { onClose(); });
}

// Appends to the end of the line, so the order of calls is the order on screen. The line layout
// has to exist before the first call.
QToolButton* ChatHeader::tool(const QString& icon, const QString& tip, const char* name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setIcon(AppIcons::icon(icon, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    _line->addWidget(button);
    return button;
}

// The tooltip holds the full text; the label itself may hold a shortened one.
QString ChatHeader::subtitle() const { return _subtitle->toolTip(); }

void ChatHeader::follow(const SupportChatUiState& state) {
    const QString text = texts::subtitle(state);
    _subtitle->setToolTip(text);
    elide();
    const bool online = state.chat && state.chat->status == QLatin1String("active");
    // Names the leading widget that the state needs. It is rebuilt only when this key changes, so
    // an ordinary state change keeps the existing avatar or button.
    const QString key = state.view == ChatView::current ? (online ? QStringLiteral("online") : QStringLiteral("avatar"))
                                                        : QStringLiteral("back");
    if (key != _leadingKey) {
        _leadingKey = key;
        if (_leading) {
            _line->removeWidget(_leading);
            // The old widget lives on until the event loop deletes it. Without its name, a search
            // by object name cannot find it in place of the new one.
            _leading->setObjectName(QString());
            _leading->hide();
            _leading->deleteLater();
        }
        if (state.view == ChatView::current) {
            _leading = new AgentAvatar(40, online, 0, this);
        } else {
            auto* back = new QToolButton(this);
            back->setObjectName(QStringLiteral("chatHeaderBack"));
            back->setToolTip(QStringLiteral("Volver"));
            back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), Qt::white));
            back->setIconSize(QSize(22, 22));
            back->setAutoRaise(true);
            _leading = back;
        }
        _line->insertWidget(0, _leading);
    }
    if (auto* back = qobject_cast<QToolButton*>(_leading.data())) {
        // One back button serves both the history and the transcript, and this runs on every state
        // change. Without the disconnect, connections would pile up and a click could go to the
        // target of an earlier view.
        back->disconnect(this);
        if (state.view == ChatView::history)
            connect(back, &QToolButton::clicked, this, [this] { _controller.backToCurrent(); });
        else
            connect(back, &QToolButton::clicked, this, [this] { _controller.showHistory(); });
    }
    // The history can be opened from the current view only while no chat is open.
    _history->setVisible(state.view == ChatView::current && !chatOpen(state));
}

// One line, cut with an ellipsis at the width the layout gives it.
void ChatHeader::elide() {
    // Before the first layout the label has no useful width, so 240 is assumed; resizeEvent cuts
    // again with the real one. Cutting starts from the tooltip, so characters come back when the
    // header widens.
    const int width = _subtitle->width() > 20 ? _subtitle->width() : 240;
    _subtitle->setText(_subtitle->fontMetrics().elidedText(_subtitle->toolTip(), Qt::ElideRight, width));
}

void ChatHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide();
}

void ChatHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    const QColor primary = look::primary(this);
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, primary.darker(125));
    // Rounded on top, where it meets the panel's corners.
    QPainterPath path;
    // The rounded shape and the lower rectangle overlap. Under the default odd-even rule the
    // overlap would be left unpainted; winding fill joins them into a shape with round top corners
    // and square bottom ones.
    path.setFillRule(Qt::WindingFill);
    // The panel's radius of 18 less its 1 px margin.
    path.addRoundedRect(QRectF(rect()), 17, 17);
    path.addRect(QRectF(0, height() / 2.0, width(), height() / 2.0));
    p.fillPath(path, gradient);
}

// ---- panel ----------------------------------------------------------------

ChatPanel::ChatPanel(const SupportScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _controller(deps.supportChat.get()) {
    setObjectName(QStringLiteral("chatPanel"));
    _column = new QVBoxLayout(this);
    // Leaves the panel's 1 px border uncovered by header and body.
    _column->setContentsMargins(1, 1, 1, 1);
    _column->setSpacing(0);
    _header = new ChatHeader(
        _controller, [this] { onClose(); }, this);
    _column->addWidget(_header);
    _fading.setStartValue(1.0);
    _fading.setEndValue(0.0);
    connect(&_fading, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The unchecked cast holds because rebuildBody stores nothing but a FadeCover in _fade.
        if (auto* cover = static_cast<FadeCover*>(_fade.data())) cover->setOpacity(value.toReal());
    });
    connect(&_fading, &QAbstractAnimation::finished, this, [this] {
        if (_fade) _fade->deleteLater();
    });
    connect(&_controller, &NotifierBase::changed, this, &ChatPanel::follow);
    // The signal reports later changes only, so the first state is taken over by hand, once the
    // header exists.
    follow();
}

void ChatPanel::follow() {
    const SupportChatUiState& state = _controller.state();
    _header->follow(state);
    rebuildBody(state);
    // The flag remembers that the present request has been handled. Without it, going back from
    // the question would bring it up again at the next state change for as long as askEnd stays
    // set; once askEnd drops, a new request can ask again.
    if (!state.askEnd) _endAnswered = false;
    if (state.askEnd && !_confirm && !_endAnswered && chatOpen(state)) {
        // Opens from the event loop rather than in the middle of a state change. By then the chat
        // may have ended or the question may be up already, so both are checked again; the timer
        // is dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, [this] {
            const SupportChatUiState& now = _controller.state();
            if (!_confirm && chatOpen(now)) showConfirmation();
        });
        // Set now and not in the timer, so a second change before it fires does not queue another
        // question.
        _endAnswered = true;
    }
    // The chat may end while the question is showing, which leaves nothing to confirm.
    if (_confirm && !chatOpen(state)) hideConfirmation();
}

// Boils the state down to a key and builds a new body only when the key differs. A change within
// one chat, such as its status, keeps the key and so the view with whatever it holds. The tests
// here and in the construction chain below have the same order and must stay in step, or a key
// would stand for the wrong body.
void ChatPanel::rebuildBody(const SupportChatUiState& state) {
    QString key;
    if (state.loading)
        key = QStringLiteral("loading");
    else if (state.view == ChatView::transcript)
        key = QStringLiteral("transcript:") + state.transcriptId.value_or(QString());
    else if (state.view == ChatView::history)
        key = QStringLiteral("history");
    else if (!state.chatId)
        key = QStringLiteral("intro");
    else
        key = QStringLiteral("chat:") + *state.chatId;
    if (key == _bodyKey && _body) return;
    const bool crossFade = _body && isVisible() && chat_motion::speed() > 0;
    if (crossFade) {
        // Removes a cover still fading from an earlier switch, so there is at most one.
        delete _fade;
        // The picture has to be taken before the old body is hidden and taken out of the layout.
        auto* cover = new FadeCover(_body->grab(), this);
        cover->setGeometry(_body->geometry());
        cover->show();
        cover->raise();
        _fade = cover;
    }
    _bodyKey = key;
    // Let go later: the old body may be the one whose click brought us here.
    if (_body) {
        _column->removeWidget(_body);
        _body->setObjectName(QString());
        _body->hide();
        _body->deleteLater();
    }
    QWidget* body = nullptr;
    if (state.loading) {
        body = new QWidget(this);
        auto* centre = new QVBoxLayout(body);
        centre->addWidget(new BusyIndicator(28, body), 0, Qt::AlignCenter);
        body->setObjectName(QStringLiteral("chatLoading"));
    } else if (state.view == ChatView::transcript) {
        body = new ConversationView(_deps, state.transcriptId.value_or(QString()), true, this);
    } else if (state.view == ChatView::history) {
        body = new HistoryView(_deps, this);
    } else if (!state.chatId) {
        body = new IntroForm(_deps, this);
    } else {
        body = new ConversationView(_deps, *state.chatId, false, this);
    }
    _body = body;
    _column->addWidget(body, 1);
    // The new body was created last and so lies on top. The cover goes back above it, and the
    // confirmation above both.
    if (_fade) _fade->raise();
    if (_confirm) _confirm->raise();
    if (crossFade) chat_motion::run(_fading, 220);
}

void ChatPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    // Keeps Escape from travelling on to a parent widget.
    event->accept();
    _controller.minimize();
}

// An open chat is not closed straight away: the user is asked first, and can minimise instead.
void ChatPanel::onClose() {
    if (chatOpen(_controller.state()))
        showConfirmation();
    else
        _controller.close();
}

void ChatPanel::showConfirmation() {
    if (_confirm) return;
    // Changes the wording only; ending calls endConversation in either case.
    const bool waiting = _controller.state().chat && _controller.state().chat->status == QLatin1String("waiting");
    auto* shade = new QWidget(this);
    shade->setObjectName(QStringLiteral("chatConfirm"));
    shade->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps this background off the card and buttons inside. An alpha of 89 out of
    // 255 is about 35 % black.
    shade->setStyleSheet(QStringLiteral("#chatConfirm { background: rgba(0, 0, 0, 89); }"));
    auto* centre = new QVBoxLayout(shade);
    centre->setContentsMargins(20, 20, 20, 20);
    auto* card = new QWidget(shade);
    card->setObjectName(QStringLiteral("chatConfirmCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#chatConfirmCard { background: %1; border-radius: 16px; }")
                            .arg(chat_look::panelBackground().name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 14);
    column->setSpacing(10);
    QLabel* title = chat_look::plainLabel(
        waiting ? QStringLiteral("¿Cancelar la solicitud?") : QStringLiteral("¿Finalizar la conversación?"), card, 16,
        700);
    title->setObjectName(QStringLiteral("chatConfirmTitle"));
    column->addWidget(title);
    column->addWidget(chat_look::plainLabel(
        QStringLiteral("Puede minimizar el chat y seguir trabajando; la conversación quedará abierta."), card, 13, 400,
        AppTone::muted));
    QPushButton* minimize = chat_look::button(QStringLiteral("Minimizar"), QStringLiteral("minimize"),
                                              ButtonKind::filled, "chatConfirmMinimize", card);
    QPushButton* end =
        chat_look::button(waiting ? QStringLiteral("Cancelar solicitud") : QStringLiteral("Finalizar conversación"), {},
                          ButtonKind::text, "chatConfirmEnd", card);
    setAppTone(end, AppTone::error);
    QPushButton* back = chat_look::button(QStringLiteral("Volver"), {}, ButtonKind::text, "chatConfirmBack", card);
    connect(minimize, &QPushButton::clicked, this, [this] {
        // Taken down first, so the overlay is gone before the controller changes state and is not
        // there when the panel is shown again.
        hideConfirmation();
        _controller.minimize();
    });
    connect(end, &QPushButton::clicked, this, [this] {
        hideConfirmation();
        _controller.endConversation();
    });
    connect(back, &QPushButton::clicked, this, [this] { hideConfirmation(); });
    column->addWidget(minimize);
    column->addWidget(end);
    column->addWidget(back);
    centre->addWidget(card, 0, Qt::AlignCenter);
    // The overlay is not part of the column layout, so its size is set here and followed up in
    // resizeEvent.
    shade->setGeometry(rect());
    shade->show();
    shade->raise();
    _confirm = shade;
}

void ChatPanel::hideConfirmation() {
    if (!_confirm) return;
    _confirm->hide();
    _confirm->deleteLater();
    // Cleared at once, although the widget is deleted later, so that showConfirmation can build a
    // new one straight away.
    _confirm = nullptr;
}

void ChatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_confirm) _confirm->setGeometry(rect());
}

void ChatPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset puts the middle of the 1 px pen inside the edge pixels, so the border
    // is neither blurred over two pixels nor cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    p.fillPath(path, chat_look::panelBackground());
    p.setPen(QPen(look::withOpacity(look::primary(this), 0.25), 1));
    p.drawPath(path);
}

#include "moc_chat_panel.cpp"
