/*
 * Runs one support attempt as a chain of coroutines around a single RemoteSupportState. start()
 * prepares the tool and goes on to sendRequest(), or to fallback(), after which the typed ID comes
 * in through send(). A sent request sets a timer that calls poll() until the stage is no longer
 * waiting. Changes end in publish(), whose signal tells the listener to read state() again. As the
 * object can be closed or destroyed during a co_await, a QPointer is tested together with _closed
 * before an answer is put into the state.
 */
#include "presentation/screens/support/remote_support_flow.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/error_type_name.h"
#include "core/log_sink.h"
#include "infrastructure/services/support/support_exception.h"

namespace {

const QString kPlanB = QStringLiteral("❌ [Asistencia] Preparación automática de RustDesk falló; se usa el plan B");

// The tool's window is put aside at once; whatever comes of it.
QCoro::Task<void> quietly(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception&) {}
}

// A SupportException is given by its message alone; other errors get their type name in front. The
// result ends up in fallbackReason, which the manual stage shows as technical detail.
QString technicalReason(const std::exception& error) {
    if (const auto* support = dynamic_cast<const SupportException*>(&error)) return support->message();
    return errorTypeName(error) + QStringLiteral(": ") + exceptionMessage(error);
}

}  // namespace

RemoteSupportFlow::RemoteSupportFlow(RemoteSupportSteps& steps, Timers& timers, const Clock& clock, QString requestId,
                                     QObject* parent)
    : QObject(parent), _steps(steps), _timers(timers), _clock(clock), _requestId(std::move(requestId)) {}

RemoteSupportFlow::~RemoteSupportFlow() { stopPolling(); }

// Final: nothing sets _closed back, so a later start() or send() returns at once. No signal is
// emitted.
void RemoteSupportFlow::close() {
    _closed = true;
    stopPolling();
}

// Also runs when no timer was ever set, from the destructor and before a new timer is made.
// Resetting the handle leaves nothing of the old timer behind.
void RemoteSupportFlow::stopPolling() {
    _poll.cancel();
    _poll = {};
}

void RemoteSupportFlow::publish() { emit changed(); }

void RemoteSupportFlow::showError(const QString& text) {
    _state.stage = RemoteSupportStage::error;
    _state.errorText = text;
    publish();
}

void RemoteSupportFlow::showUnexpected(const std::exception& error, const QString& logLine) {
    // Logged before the check, so that a failure after closing still leaves a trace although
    // nothing is shown.
    LogSink::log(logLine, error);
    if (_closed) return;
    showError(QStringLiteral("No se pudo preparar la asistencia (") + errorTypeName(error) +
              QStringLiteral("). Si el problema continúa, contáctenos por WhatsApp."));
}

QCoro::Task<void> RemoteSupportFlow::start() {
    if (_closed) co_return;
    QPointer<RemoteSupportFlow> self(this);
    // The pointer is tested first, because _closed may not be read once the object is gone.
    auto gone = [&self] { return !self || self->_closed; };
    _state.stage = RemoteSupportStage::preparing;
    _state.step = QStringLiteral("config");
    _state.received = 0;
    _state.total = std::nullopt;
    _state.errorText = std::nullopt;
    publish();

    // Carries the message out of the try block, so that the choice between the manual and the
    // error stage is made in one place below.
    std::optional<QString> supportFailure;
    try {
        QCoro::Task<RustDeskConfig> loading = _steps.loadConfig();
        const RustDeskConfig config = co_await std::move(loading);
        if (gone()) co_return;
        _state.config = config;
        publish();

        // The callbacks hold the QPointer rather than a bare `this`, as a download may still
        // report progress after the flow has been closed or destroyed.
        VerifiedDownload::Progress progress = [self](qint64 received, std::optional<qint64> total) {
            if (!self || self->_closed) return;
            self->_state.received = received;
            self->_state.total = total;
            self->publish();
        };
        RemoteSupportSteps::Stage stage = [self](const QString& step) {
            if (!self || self->_closed) return;
            self->_state.step = step;
            self->publish();
        };
        std::optional<QString> toolId;
        // C++ does not allow co_await inside a catch block, so the reason is kept here and
        // fallback() is awaited after it.
        std::optional<QString> reason;
        try {
            QCoro::Task<QString> preparing = _steps.prepareWindows(config, std::move(progress), std::move(stage));
            toolId = co_await std::move(preparing);
        } catch (const SupportException& error) {
            // Rethrown to the outer handler: this failure asks for a typed ID, so plan B with its
            // browser download is skipped.
            if (error.message().contains(kTypeByHand)) throw;
            LogSink::log(kPlanB, error);
            reason = technicalReason(error);
        } catch (const std::exception& error) {
            LogSink::log(kPlanB, error);
            reason = technicalReason(error);
        }
        // Only a destroyed flow stops here. With a closed one, fallback() still writes the server
        // configuration and then returns before it opens anything.
        if (!self) co_return;
        if (reason) {
            QCoro::Task<void> planB = fallback(*reason);
            co_await std::move(planB);
            co_return;
        }
        if (gone()) co_return;
        QCoro::Task<void> sending = sendRequest(*toolId);
        co_await std::move(sending);
        co_return;
    } catch (const SupportException& error) {
        supportFailure = error.message();
    } catch (const std::exception& error) {
        if (self)
            showUnexpected(error, QStringLiteral("❌ [Asistencia] Falló la preparación de RustDesk"));
        else
            LogSink::log(QStringLiteral("❌ [Asistencia] Falló la preparación de RustDesk"), error);
        co_return;
    }
    if (gone() || !supportFailure) co_return;
    if (supportFailure->contains(kTypeByHand)) {
        _state.stage = RemoteSupportStage::manualId;
        _state.errorText = *supportFailure;
        publish();
    } else {
        showError(*supportFailure);
    }
}

QCoro::Task<void> RemoteSupportFlow::fallback(QString reason) {
    QPointer<RemoteSupportFlow> self(this);
    const RustDeskConfig config = _state.config.value_or(RustDeskConfig{});
    QCoro::Task<bool> writing = _steps.ensureWindowsServerConfig(config, std::nullopt);
    const bool written = co_await std::move(writing);
    // Nothing more opens for a dialog that has gone.
    if (!self || _closed) co_return;
    _state.ownServerConfigured = written;
    bool opened = false;
    if (const std::optional<QString> installed = _steps.windowsInstalledPath())
        opened = _steps.openWindowsRustDesk(*installed);
    // True both when no installed copy was found and when opening it failed; either way the
    // browser download is the next resort.
    if (!opened) {
        try {
            // A SupportException ends in the error stage. Other exceptions travel up to start(),
            // which logs and shows them.
            _steps.openWindowsDownload(config);
        } catch (const SupportException& error) {
            showError(error.message());
            co_return;
        }
    }
    _state.fallbackUsed = true;
    _state.installedOpened = opened;
    _state.fallbackReason = std::move(reason);
    _state.stage = RemoteSupportStage::manualId;
    publish();
}

// The entry for a typed ID. sendRequest() handles SupportException itself, and here, unlike under
// start(), no outer handler would catch the rest.
QCoro::Task<void> RemoteSupportFlow::send(QString toolId) {
    try {
        QCoro::Task<void> sending = sendRequest(std::move(toolId));
        co_await std::move(sending);
    } catch (const std::exception& error) {
        // Shown rather than left on "sending", which has no button to leave it.
        showUnexpected(error, QStringLiteral("❌ [Asistencia] No se pudo enviar la solicitud"));
    }
}

QCoro::Task<void> RemoteSupportFlow::sendRequest(QString toolId) {
    if (_closed) co_return;
    QPointer<RemoteSupportFlow> self(this);
    _state.stage = RemoteSupportStage::sending;
    _state.sentId = toolId;
    publish();
    RemoteSupportSteps::Receipt receipt;
    try {
        QCoro::Task<RemoteSupportSteps::Receipt> sending = _steps.sendRequest(_requestId, QString(), QString(), toolId);
        receipt = co_await std::move(sending);
    } catch (const SupportException& error) {
        if (self && !_closed) showError(error.message());
        co_return;
    }
    if (!self || _closed) co_return;
    _state.serverId = receipt.id;
    _state.caseNumber = receipt.number;
    _state.hasContact = false;
    (void)quietly(_steps.minimizeWindowsRustDesk());
    // A request received at 10:00:00 gets the deadline 10:03:20. Only poll() looks at it, so the
    // wait ends with the first poll past that time, not on the second.
    _state.deadline = _clock.now().addSecs(kWaitAtMost.count());
    _state.stage = RemoteSupportStage::waiting;
    // Ends the timer of an earlier request first, so that two never poll side by side.
    stopPolling();
    _poll = _timers.periodic(kPollEvery, [self] {
        if (self) (void)self->poll();
    });
    publish();
}

QCoro::Task<void> RemoteSupportFlow::poll() {
    if (!_state.serverId || _closed || _state.stage != RemoteSupportStage::waiting) co_return;
    QPointer<RemoteSupportFlow> self(this);
    std::optional<RemoteSupportSteps::Status> answer;
    try {
        QCoro::Task<std::optional<RemoteSupportSteps::Status>> asking = _steps.getStatus(*_state.serverId);
        answer = co_await std::move(asking);
    } catch (const std::exception&) {
        // Counts as no answer: the dialog waits on until the deadline.
    }
    // The stage is tested again because a slow answer can overlap with the next poll. If that one
    // has already ended the wait, the late answer must not change the outcome.
    if (!self || _closed || _state.stage != RemoteSupportStage::waiting) co_return;
    // Once a contact is known it stays known, even if a later answer lacks it.
    if (answer) _state.hasContact = _state.hasContact || answer->hasContact;
    // No answer gives an empty status, which matches none of the names below and leaves only the
    // deadline to decide. As the status comes first, an "accepted" that arrives after the deadline
    // still counts.
    const QString status = answer ? answer->status : QString();
    if (status == QLatin1String("accepted")) {
        stopPolling();
        _state.stage = RemoteSupportStage::sent;
    } else if (status == QLatin1String("missed") || status == QLatin1String("resolved")) {
        stopPolling();
        _state.stage = RemoteSupportStage::missed;
    } else if (_state.deadline && _clock.now() > *_state.deadline) {
        stopPolling();
        _state.stage = RemoteSupportStage::missed;
    }
    publish();
}

QCoro::Task<void> RemoteSupportFlow::saveFollowUpContact(QString contact) {
    const QString trimmed = contact.trimmed();
    // Needs a request the server has accepted, since the contact is stored under its ID. A text of
    // blanks only is ignored without a message.
    if (_closed || !_state.serverId || trimmed.isEmpty()) co_return;
    QPointer<RemoteSupportFlow> self(this);
    // Published before the call, so that field and button are disabled while it runs; cleared
    // again below on success and on failure alike.
    _state.savingContact = true;
    _state.followUpError = std::nullopt;
    publish();
    try {
        QCoro::Task<void> saving = _steps.updateContact(*_state.serverId, trimmed);
        co_await std::move(saving);
        if (self && !_closed) _state.contactSaved = true;
    } catch (const SupportException& error) {
        if (self && !_closed) _state.followUpError = error.message();
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Asistencia] No se pudo guardar el contacto"), error);
    }
    if (!self || _closed) co_return;
    _state.savingContact = false;
    publish();
}

#include "moc_remote_support_flow.cpp"
