#pragma once
// The one notifier behind the support chat window: how the window is shown,
// which view it shows and which conversation is current. It follows the
// current conversation live: an alert when the technician writes, read marks
// while the window is open, the technician's typing for a few seconds,
// typing notices at most every 3 s, and the expiry of a request that waited
// too long. Ends conversations, queueing the close when offline.

#include "core/clock.h"
#include "core/state/state_notifier.h"
#include "core/timers.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "presentation/providers/support/alert_sound.h"
#include "presentation/providers/support/support_chat_ui_state.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <chrono>
#include <memory>
#include <optional>

class SupportChatController final : public StateNotifier<SupportChatUiState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTypingShown{6'000};
    static constexpr std::chrono::milliseconds kTypingNoticeGap{3'000};
    static constexpr std::chrono::milliseconds kExpiryGrace{2'000};

    SupportChatController(Timers& timers, const Clock& clock, AlertSound& sound);
    ~SupportChatController() override;

    // Opens the window; the first open of the run looks for this
    // installation's open conversation.
    QCoro::Task<void> open();
    void minimize();
    void close();
    void requestEnd();
    QCoro::Task<void> endConversation();
    void startNew();
    void showHistory();
    void backToCurrent();
    void showTranscript(const QString& requestId);
    void notifyTyping();
    // Makes the conversation the current one and follows its document.
    void attach(const QString& requestId);
    void dispose();

private:
    void update(const SupportChatUiState::Changes& changes);
    void onChat(const std::optional<SupportChat>& chat);
    QCoro::Task<void> markReadIfNeeded();
    QCoro::Task<void> searchOpenConversation();
    void stopFollowing();

    Timers& _timers;
    const Clock& _clock;
    AlertSound& _sound;
    std::unique_ptr<SupportChatWatch> _watch;
    TimerHandle _expiry;
    TimerHandle _typing;
    std::optional<QDateTime> _lastTypingNotice;
    bool _readInFlight = false;
    bool _firstOpenDone = false;
    bool _disposed = false;
};
