/*
 * Drives the support chat window by publishing changed copies of one UI state, with a watch, two
 * timers and a few flags kept beside it. Opening may find an earlier conversation; attach() then
 * follows it, and its snapshots pass through onChat(), which decides on the alert, the typing
 * sign, the read mark and the expiry. The controller can be disposed or destroyed while a
 * coroutine waits, so state is touched afterwards only behind a QPointer check.
 */
#include "presentation/providers/support/support_chat_controller.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <exception>

namespace {

// Actions whose failure the window does not show.
QCoro::Task<void> quietly(QCoro::Task<void> task) {
    // The task already runs when it arrives; awaiting it here collects its failure, so a caller
    // may drop the returned task.
    try {
        co_await std::move(task);
    } catch (const std::exception&) {}
}

void dropKeyboardFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

SupportChatController::SupportChatController(Timers& timers, const Clock& clock, AlertSound& sound)
    : _timers(timers), _clock(clock), _sound(sound) {}

SupportChatController::~SupportChatController() { dispose(); }

// The destructor calls this again after an explicit call, so every step must bear being repeated.
// The flag covers the time between the two, when the QPointer checks still pass.
void SupportChatController::dispose() {
    _disposed = true;
    _watch.reset();
    _expiry.cancel();
    _typing.cancel();
}

// copyWith() drops askEnd unless the change names it, so observers must act on it when it is
// published: the next update, even a mere snapshot, takes it back.
void SupportChatController::update(const SupportChatUiState::Changes& changes) { publish(state().copyWith(changes)); }

QCoro::Task<void> SupportChatController::open() {
    QPointer<SupportChatController> self(this);
    update({.mode = ChatWindowMode::open});
    if (!state().chatId && !_firstOpenDone) {
        QCoro::Task<void> search = searchOpenConversation();
        co_await std::move(search);
        if (!self || _disposed) co_return;
    }
    // Serves a conversation already known. One attached just now may have no snapshot yet;
    // onChat() marks it when the snapshot comes.
    QCoro::Task<void> marking = markReadIfNeeded();
    co_await std::move(marking);
}

// The flag is set before the first wait, so a second open() during the search does not start
// another one.
QCoro::Task<void> SupportChatController::searchOpenConversation() {
    QPointer<SupportChatController> self(this);
    // Once per run, whatever comes of it.
    _firstOpenDone = true;
    update({.loading = true});
    try {
        // Queued closes are retried before the search, so that a conversation the user has ended
        // is not found again. If the retry of chat A fails, findOpen() may still answer A, but A
        // is then still queued and is not attached.
        QCoro::Task<void> retry = SupportChatService::retryPendingCloses();
        co_await std::move(retry);
        QCoro::Task<std::optional<SupportChat>> finding = SupportChatService::findOpen();
        const std::optional<SupportChat> found = co_await std::move(finding);
        QCoro::Task<QStringList> reading = SupportChatService::pendingCloses();
        const QStringList queued = co_await std::move(reading);
        if (self && !_disposed && found && !queued.contains(found->id)) attach(found->id);
    } catch (const std::exception&) {}
    // Reached after a failure too, so the loading sign does not stay on.
    if (self && !_disposed) update({.loading = false});
}

void SupportChatController::minimize() {
    dropKeyboardFocus();
    if (state().chatId)
        update({.mode = ChatWindowMode::minimized});
    else
        update({.mode = ChatWindowMode::hidden, .view = ChatView::current});
}

// Goes by the snapshot's status, where minimize() goes by the id alone: a conversation already
// closed is minimized there but hidden here. The watch keeps running in both cases.
void SupportChatController::close() {
    dropKeyboardFocus();
    const bool open = state().chat && state().chat->isOpen();
    update({.mode = open ? ChatWindowMode::minimized : ChatWindowMode::hidden, .view = ChatView::current});
}

void SupportChatController::requestEnd() { update({.mode = ChatWindowMode::open, .askEnd = true}); }

void SupportChatController::stopFollowing() {
    _watch.reset();
    _expiry.cancel();
}

QCoro::Task<void> SupportChatController::endConversation() {
    const std::optional<QString> chatId = state().chatId;
    const std::optional<SupportChat> chat = state().chat;
    if (!chatId) co_return;
    QPointer<SupportChatController> self(this);
    QCoro::Task<bool> closing = SupportChatService::closeOrQueue(*chatId);
    const bool closed = co_await std::move(closing);
    // Another conversation may have become current during the wait; the answer then no longer
    // concerns what is shown.
    if (!self || _disposed || state().chatId != chatId) co_return;
    // The newest snapshot, when one came during the wait.
    const std::optional<SupportChat> known = state().chat ? state().chat : chat;
    // A confirmed close keeps the conversation on screen, marked as closed at once without waiting
    // for its snapshot. Otherwise the whole state is reset below, which also hides the window.
    if (closed && known) {
        update({.chat = known->withStatus(QStringLiteral("closed"), _clock)});
        co_return;
    }
    stopFollowing();
    _typing.cancel();
    publish(SupportChatUiState{});
}

void SupportChatController::startNew() {
    stopFollowing();
    update({.view = ChatView::current, .clearChat = true});
}

void SupportChatController::showHistory() { update({.view = ChatView::history}); }

void SupportChatController::backToCurrent() { update({.view = ChatView::current}); }

void SupportChatController::showTranscript(const QString& requestId) {
    update({.view = ChatView::transcript, .transcriptId = requestId});
}

void SupportChatController::notifyTyping() {
    const std::optional<QString> chatId = state().chatId;
    if (!chatId || !state().chat || !state().chat->isOpen()) return;
    const QDateTime now = _clock.now();
    // With a notice sent at 0 ms, typing at 1,000 or 2,999 ms sends nothing and typing at 3,000 ms
    // sends the next. The time is noted before sending, so a failed notice also counts.
    if (_lastTypingNotice && _lastTypingNotice->msecsTo(now) < kTypingNoticeGap.count()) return;
    _lastTypingNotice = now;
    quietly(SupportChatService::typing(*chatId));
}

void SupportChatController::attach(const QString& requestId) {
    // The old watch goes first, so that its snapshots cannot be published under the new id.
    stopFollowing();
    update({.view = ChatView::current, .chatId = requestId});
    try {
        _watch = SupportChatService::watchChat(requestId);
    } catch (const std::exception&) {
        return;  // the cloud is off: the window shows the conversation without news
    }
    connect(_watch.get(), &SupportChatWatch::chat, this,
            [this](const std::optional<SupportChat>& chat) { onChat(chat); });
}

void SupportChatController::onChat(const std::optional<SupportChat>& chat) {
    // A missing document leaves the last snapshot in place.
    if (!chat || _disposed) return;
    const std::optional<SupportChat> previous = state().chat;
    const qint64 previousUnread = previous ? previous->unreadClient : 0;
    update({.chat = *chat});
    // The first snapshot is compared with 0: starting with 2 unread sounds the alert, going from 2
    // to 3 does too, and falling to 0 is silent.
    if (chat->unreadClient > previousUnread) _sound.play();

    const bool agentWrote =
        chat->lastMessageBy == QStringLiteral("admin") && (!previous || chat->lastMessage != previous->lastMessage);
    if (agentWrote) {
        _typing.cancel();
        update({.agentTyping = false});
    } else if (previous && chat->agentTypingAt && chat->agentTypingAt != previous->agentTypingAt) {
        // A typing mark in the first snapshot may be old, so only a change since an earlier
        // snapshot counts. Each new mark restarts the 6 s.
        _typing.cancel();
        update({.agentTyping = true});
        QPointer<SupportChatController> self(this);
        _typing = _timers.singleShot(kTypingShown, [self] {
            if (self && !self->_disposed) self->update({.agentTyping = false});
        });
    }

    markReadIfNeeded();

    // Set anew from every snapshot, so a request that is no longer waiting loses its timer.
    _expiry.cancel();
    if (chat->status == QStringLiteral("waiting") && chat->expiresAt) {
        // With 10 s left the timer runs 12,000 ms; 5 s past the expiry gives -3,000, raised to 0
        // below, and it fires without delay.
        const qint64 wait = _clock.now().msecsTo(*chat->expiresAt) + kExpiryGrace.count();
        const QString id = chat->id;
        _expiry = _timers.singleShot(std::chrono::milliseconds(std::max<qint64>(0, wait)),
                                     [id] { quietly(SupportChatService::expire(id)); });
    }
}

QCoro::Task<void> SupportChatController::markReadIfNeeded() {
    const std::optional<SupportChat> chat = state().chat;
    if (!chat || chat->unreadClient == 0 || state().mode != ChatWindowMode::open || _readInFlight) co_return;
    QPointer<SupportChatController> self(this);
    _readInFlight = true;
    // quietly() absorbs the failure; if it escaped, _readInFlight would stay set and block later
    // marks.
    QCoro::Task<void> marking = quietly(SupportChatService::markRead(chat->id));
    co_await std::move(marking);
    if (self) _readInFlight = false;
}

#include "moc_support_chat_controller.cpp"
