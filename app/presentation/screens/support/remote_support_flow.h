#pragma once
// The road of one remote support attempt, apart from its dialog: the tool is
// prepared (or plan B opens an installed copy or the browser download and
// the ID is typed), the request is sent with the tool's ID, and its status
// is asked every 3 s until a technician accepts, nobody is available or
// 200 s have passed. Closing stops the polling; answers that come after it
// change nothing.

#include "core/timers.h"
#include "infrastructure/services/support/remote_support_steps.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>

class Clock;

enum class RemoteSupportStage { preparing, manualId, sending, waiting, sent, missed, error };

struct RemoteSupportState {
    RemoteSupportStage stage = RemoteSupportStage::preparing;
    QString step = QStringLiteral("config");  // "config", "verifying", "downloading" or "starting"
    qint64 received = 0;
    std::optional<qint64> total{};
    std::optional<RustDeskConfig> config{};
    std::optional<QString> sentId{};
    std::optional<QString> serverId{};
    std::optional<qint64> caseNumber{};
    std::optional<QDateTime> deadline{};
    bool hasContact = false;
    bool contactSaved = false;
    bool savingContact = false;
    std::optional<QString> followUpError{};
    std::optional<QString> errorText{};
    bool fallbackUsed = false;
    bool installedOpened = false;
    std::optional<QString> fallbackReason{};
    bool ownServerConfigured = false;
};

class RemoteSupportFlow : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollEvery{3'000};
    static constexpr std::chrono::seconds kWaitAtMost{200};
    // A failure with this text means the ID must be typed by hand.
    inline static const QString kTypeByHand = QStringLiteral("Escríbelo a mano");

    RemoteSupportFlow(RemoteSupportSteps& steps, Timers& timers, const Clock& clock, QString requestId,
                      QObject* parent = nullptr);
    ~RemoteSupportFlow() override;

    const RemoteSupportState& state() const { return _state; }
    bool isOpen() const { return !_closed; }
    bool polling() const { return _poll.isActive(); }

    // Also "Reintentar": keeps the fallback and request values of an earlier try.
    QCoro::Task<void> start();
    // With the tool's ID, blanks already removed.
    QCoro::Task<void> send(QString toolId);
    QCoro::Task<void> saveFollowUpContact(QString contact);
    // The dialog has closed: nothing changes any more.
    void close();

signals:
    void changed();

private:
    QCoro::Task<void> sendRequest(QString toolId);
    QCoro::Task<void> fallback(QString reason);
    QCoro::Task<void> poll();
    void showError(const QString& text);
    void showUnexpected(const std::exception& error, const QString& logLine);
    void stopPolling();
    void publish();

    RemoteSupportSteps& _steps;
    Timers& _timers;
    const Clock& _clock;
    QString _requestId;
    RemoteSupportState _state;
    TimerHandle _poll;
    bool _closed = false;
};
