/*
 * Shows one support chat and sends what the user types into it. A change in the messages refreshes
 * the rows alone; a change in the chat, read from the controller for a live view or from a watched
 * document for a transcript, refreshes the top, the rows, the bottom and the request cards. Enter
 * and the send button both lead to send(), which keeps the text in _sending as a pending row until
 * the service call ends. _input and _sendButton are set just while the input bar is the bottom
 * part, so send() checks for null first.
 */
#include "presentation/screens/support/chat/conversation_view.h"

#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "presentation/screens/support/chat/chat_cards.h"
#include "presentation/screens/support/chat/chat_items.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/chat_message_list.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {
// Counted in QString units, so a character outside the basic plane, such as many emoji, uses two.
constexpr int kInputLimit = 1000;
}

// ---- send button ----------------------------------------------------------

ChatSendButton::ChatSendButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("chatSend"));
    setToolTip(QStringLiteral("Enviar"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    _shrink.setStartValue(0.88);
    _shrink.setEndValue(1.0);
    connect(&_shrink, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _scale = value.toReal();
        update();
    });
}

// The animation starts from the current scale, not from a fixed end, so a quick toggle doesn't
// jump: disabled while growing at 0.95, the button shrinks from 0.95 to 0.88.
void ChatSendButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    _shrink.stop();
    _shrink.setStartValue(_scale);
    _shrink.setEndValue(isEnabled() ? 1.0 : 0.88);
    chat_motion::run(_shrink, 160);
}

void ChatSendButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the centre for the scaling, so the circle shrinks evenly instead of
    // towards the top left corner. The clickable area stays 40 x 40.
    p.translate(centre);
    p.scale(_scale, _scale);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? look::primary(this) : look::withOpacity(look::muted(this), 0.35));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.drawPixmap(QPointF(centre.x() - 10, centre.y() - 10),
                 AppIcons::pixmap(QStringLiteral("send"), Qt::white, 20, devicePixelRatioF()));
}

// ---- conversation -----------------------------------------------------------

ConversationView::ConversationView(const SupportScreenDeps& deps, QString requestId, bool readOnly, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _requestId(std::move(requestId)),
      _readOnly(readOnly),
      _controller(deps.supportChat.get()) {
    setObjectName(readOnly ? QStringLiteral("chatTranscript") : QStringLiteral("chatConversation"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);

    const bool transcript = _readOnly;
    // A card is built with the chat as known at that moment; refresh() hands it later states.
    auto cards = [this, transcript](const ChatItem& item, QWidget* parent) -> QWidget* {
        return new RemoteRequestCard(_deps, item.message, chat(), transcript, parent);
    };
    _list = new ChatMessageList(_deps.clock.get(), cards, this);
    _loading = new BusyIndicator(28, this);
    _error = chat_look::plainLabel({}, this, 12, 400, AppTone::error);
    _error->setObjectName(QStringLiteral("chatError"));
    _error->setContentsMargins(14, 4, 14, 4);
    _error->hide();
    _bottomHolder = new QWidget(this);
    _bottomColumn = new QVBoxLayout(_bottomHolder);
    _bottomColumn->setContentsMargins(10, 6, 10, 10);
    _column->addWidget(_list, 1);
    _column->addWidget(_loading, 1, Qt::AlignCenter);
    _column->addWidget(_error);
    _column->addWidget(_bottomHolder);

    // Messages have their own subscription, so a new one updates the rows without touching the
    // banner or the input bar.
    _messages = _deps.supportChatMessages.get().watch(_requestId);
    connect(_messages.get(), &NotifierBase::changed, this, &ConversationView::refreshItems);
    if (_readOnly) {
        _doc = _deps.supportChatDoc.get().watch(_requestId);
        connect(_doc.get(), &NotifierBase::changed, this, &ConversationView::refresh);
    } else {
        connect(&_controller, &NotifierBase::changed, this, &ConversationView::refresh);
    }
    // Fills the view from whatever the sources already hold. It needs the widgets and _messages,
    // so it stays at the end.
    refresh();
}

ConversationView::~ConversationView() = default;

// The controller follows its own current chat, which need not be this view's. Both ids must match
// _requestId, or another conversation's data would show up here; a mismatch counts as no chat. For
// a transcript there are two ways to have none: the document has no value yet, or its value is an
// empty optional.
std::optional<SupportChat> ConversationView::chat() const {
    if (!_readOnly) {
        const SupportChatUiState& state = _controller.state();
        if (state.chatId != _requestId || !state.chat || state.chat->id != _requestId) return std::nullopt;
        return state.chat;
    }
    const std::optional<SupportChat>* latest = _doc ? _doc->state().value() : nullptr;
    return latest ? *latest : std::nullopt;
}

// isHidden() reflects the label's own flag, so the text can be read even while a parent is not on
// screen.
QString ConversationView::errorText() const { return _error->isHidden() ? QString() : _error->text(); }

void ConversationView::setError(const QString& text) {
    _error->setText(text);
    _error->setVisible(!text.isEmpty());
}

// The rows come before the card loop, so that cards created by this pass also receive the current
// chat.
void ConversationView::refresh() {
    const std::optional<SupportChat> current = chat();
    refreshTop(current);
    refreshItems();
    refreshBottom(current);
    for (QWidget* card : _list->cards())
        if (auto* request = qobject_cast<RemoteRequestCard*>(card)) request->setChat(current);
}

void ConversationView::refreshItems() {
    const auto& state = _messages->state();
    const std::vector<SupportChatMessage>* messages = state.value();
    const std::optional<SupportChat> current = chat();
    ChatItemsInput input;
    input.messages = messages;
    // Points into the local optional above, which therefore has to live until the items are built.
    input.chat = current ? &*current : nullptr;
    input.sending = _sending;
    if (!_readOnly && _controller.state().agentTyping) {
        // A missing or empty name falls back to a generic one.
        const bool named = current && current->agentName && !current->agentName->isEmpty();
        input.typingName = named ? *current->agentName : QStringLiteral("El técnico");
    }
    _list->apply(buildChatItems(input));
    // A card takes its message when it is built, so request rows that have a card are handed the
    // current one here.
    const ChatMessageModel& rows = _list->rows();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const ChatItem& item = rows.item(row);
        if (item.kind != ChatItem::Kind::remoteRequest) continue;
        if (auto* card = qobject_cast<RemoteRequestCard*>(_list->indexWidget(rows.index(row))))
            card->setMessage(item.message);
    }
    // A text being sent already counts as content, so the spinner doesn't cover it while the first
    // messages load.
    const bool waitingForFirst = !messages && _sending.isEmpty();
    _loading->setVisible(waitingForFirst && state.isLoading());
    _list->setVisible(!_loading->isVisible());
}

// Both parts are created the first time they are needed and afterwards just shown or hidden.
void ConversationView::refreshTop(const std::optional<SupportChat>& current) {
    const bool pin = current && !current->problem.isEmpty();
    if (pin && !_pinned) {
        _pinned = new PinnedTopic(*current, this);
        _column->insertWidget(0, _pinned);
    } else if (pin) {
        _pinned->setChat(*current);
    }
    if (_pinned) _pinned->setVisible(pin);
    const bool waiting = !_readOnly && current && current->status == QLatin1String("waiting");
    if (waiting && !_banner) {
        _banner = new WaitingBanner(_deps.clock.get(), _deps.timers.get(), this);
        // The topic stays above the banner whichever comes first: an existing topic puts the
        // banner at index 1, and a topic created later goes in at 0 and pushes the banner down.
        _column->insertWidget(_pinned ? 1 : 0, _banner);
    }
    if (_banner) {
        if (waiting) _banner->setExpiresAt(current->expiresAt);
        _banner->setVisible(waiting);
    }
}

// Picks the bottom part from the chat's state. A missed chat offers the contact card until contact
// details have been left; after that, like any other ended chat, it gets the closed card.
void ConversationView::refreshBottom(const std::optional<SupportChat>& current) {
    Bottom kind = Bottom::none;
    if (!_readOnly && current) {
        if (current->isOpen())
            kind = Bottom::input;
        else if (current->status == QLatin1String("missed") && !current->contactLeft)
            kind = Bottom::missed;
        else
            kind = Bottom::closed;
    }
    // An unchanged kind keeps its widget. Rebuilding the input bar on each controller change would
    // lose the draft and the cursor. Kind closed implies a chat, so dereferencing current is
    // valid.
    if (kind == _bottomKind) {
        if (kind == Bottom::closed)
            if (auto* card = qobject_cast<ClosedCard*>(_bottom.data())) card->setChat(*current);
        return;
    }
    _bottomKind = kind;
    // Hidden now but deleted from the event loop, since this call may have started in one of the
    // old widget's own signals.
    if (_bottom) {
        _bottom->hide();
        _bottom->deleteLater();
    }
    // Both are raw pointers to children of the old bar and would dangle once it is deleted.
    _input = nullptr;
    _sendButton = nullptr;
    switch (kind) {
        case Bottom::none:
            break;
        case Bottom::input:
            _bottom = inputBar();
            break;
        case Bottom::missed:
            _bottom = new MissedCard(_deps, _requestId, _bottomHolder);
            break;
        case Bottom::closed:
            _bottom = new ClosedCard(_deps, *current, _bottomHolder);
            break;
    }
    if (_bottom) _bottomColumn->addWidget(_bottom);
    _bottomHolder->setVisible(_bottom);
}

QWidget* ConversationView::inputBar() {
    auto* bar = new QWidget(_bottomHolder);
    bar->setObjectName(QStringLiteral("chatInputBar"));
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    _input = new QPlainTextEdit(bar);
    _input->setObjectName(QStringLiteral("chatInput"));
    _input->setPlaceholderText(QStringLiteral("Escriba un mensaje…"));
    _input->setTabChangesFocus(true);
    _input->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _input->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 18px; padding: 4px 10px; }")
            .arg(look::border(bar).name(QColor::HexArgb)));
    _input->installEventFilter(this);
    _sendButton = new ChatSendButton(bar);
    _sendButton->setEnabled(false);
    const int lineHeight = _input->fontMetrics().lineSpacing();
    // Grows the field with its text from one to five lines, then lets it scroll. With a line
    // spacing of 17 px, three lines give 3 * 17 + 20 = 71 px and five or more give 105.
    auto fit = [this, lineHeight] {
        const int lines = std::clamp(_input->document()->lineCount(), 1, 5);
        _input->setFixedHeight(lines * lineHeight + 20);
    };
    connect(_input, &QPlainTextEdit::textChanged, this, [this, fit] {
        QString text = _input->toPlainText();
        // setPlainText() emits textChanged again, so the nested call does the rest and this one
        // returns. A paste that makes 1003 is cut to 1000, and the nested call finds it within the
        // limit. The cursor goes to the end because setPlainText() resets it to the start.
        if (text.size() > kInputLimit) {
            text.truncate(kInputLimit);
            _input->setPlainText(text);
            _input->moveCursor(QTextCursor::End);
            return;
        }
        // Blank text leaves the button disabled and sends no typing notice, which also covers the
        // clear() in send().
        const bool any = !text.trimmed().isEmpty();
        _sendButton->setEnabled(any);
        if (any) _controller.notifyTyping();
        fit();
    });
    // The returned task is dropped; the coroutine still runs to its end.
    connect(_sendButton, &QAbstractButton::clicked, this, [this] { send(); });
    fit();
    line->addWidget(_input, 1);
    line->addWidget(_sendButton, 0, Qt::AlignBottom);
    _input->setFocus();
    return bar;
}

// Enter sends and is swallowed, so no line break reaches the field, even when the text is blank
// and send() does nothing. Shift+Enter goes on to the editor as a new line. A field being replaced
// no longer equals _input and is ignored.
bool ConversationView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            send();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> ConversationView::send() {
    if (!_input) co_return;
    const QString text = _input->toPlainText().trimmed();
    if (text.isEmpty()) co_return;
    // The view can be destroyed while the call is awaited, so after the co_await members are used
    // only once self has been checked.
    QPointer<ConversationView> self(this);
    // The field is emptied and the pending row shown before the call, so the user can go on typing
    // meanwhile.
    _input->clear();
    _sending << text;
    setError({});
    refreshItems();
    const QString requestId = _requestId;
    try {
        QCoro::Task<void> sending = SupportChatService::send(requestId, text);
        co_await std::move(sending);
    } catch (const SupportException& error) {
        if (self) {
            setError(error.message());
            // The failed text goes back into the field if it is still there and empty; a draft
            // begun in the meantime is not overwritten.
            if (_input && _input->toPlainText().isEmpty()) {
                _input->setPlainText(text);
                _input->moveCursor(QTextCursor::End);
            }
        }
    }
    if (!self) co_return;
    // Removes a single entry, on success and on failure alike: with "ok" sent twice, the first to
    // finish leaves the other one pending.
    _sending.removeOne(text);
    refreshItems();
}

#include "moc_conversation_view.cpp"
