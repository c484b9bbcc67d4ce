/*
 * Carries one update offer through coroutines that write into a single state struct and emit
 * changed(), so a listener only has to read state() again. start() either opens the store or goes
 * through download, attempt record, installer launch and delayed exit; skip() and continueForNow()
 * end in finished(). Two flags steer this: _closed, which is never reset, and _running, which
 * refuses a second start() until fail() clears it.
 */
#include "presentation/screens/update/update_flow.h"

#include "core/app_terminator.h"
#include "core/delay.h"
#include "core/log_sink.h"
#include "infrastructure/services/support/update_exception.h"

#include <QPointer>
#include <algorithm>

// With 0 used it gives 2, with 2 used it gives 0; 3 used would give -1 and is held at 0.
int UpdateOffer::skipsLeftAfter(int used) { return std::clamp(3 - used - 1, 0, 3); }

UpdateFlow::UpdateFlow(UpdateSteps& steps, Timers& timers, AppTerminator& terminator, UpdateOffer offer,
                       QObject* parent)
    : QObject(parent), _steps(steps), _timers(timers), _terminator(terminator), _offer(std::move(offer)) {}

void UpdateFlow::publish() { emit changed(); }

void UpdateFlow::fail(const QString& text) {
    // Lets start() run again, so the error stage can offer a retry.
    _running = false;
    _state.stage = UpdateStage::error;
    _state.error = text;
    publish();
}

void UpdateFlow::close() { _closed = true; }

void UpdateFlow::continueForNow() {
    if (_closed) return;
    emit finished();
}

QCoro::Task<void> UpdateFlow::skip() {
    if (_closed) co_return;
    QPointer<UpdateFlow> self(this);
    // Copied before the first wait, as the flow may be destroyed during it.
    const QString version = _offer.update.version;
    try {
        QCoro::Task<void> recording = _steps.registerSkip(version);
        co_await std::move(recording);
    } catch (const std::exception& error) {
        // The user still goes on; only the count is lost.
        LogSink::log(QStringLiteral("⚠️ [Actualización] No se pudo guardar 'Ahora no'"), error);
    }
    if (self && !self->_closed) emit self->finished();
}

QCoro::Task<void> UpdateFlow::start() {
    if (_closed || _running) co_return;
    QPointer<UpdateFlow> self(this);
    // Kept apart from this object: the exit must come even if the dialog goes.
    UpdateSteps& steps = _steps;
    Timers& timers = _timers;
    AppTerminator& terminator = _terminator;
    const AvailableUpdate update = _offer.update;
    auto gone = [&self] { return !self || self->_closed; };

    if (update.channel == UpdateChannel::store) {
        QCoro::Task<bool> opening = steps.openStore();
        (void)co_await std::move(opening);
        // Leaves before _running is set, so the store can be opened again; the answer is ignored.
        co_return;
    }

    _running = true;
    // A retry starts without the old error and byte counts.
    _state = UpdateDialogState{};
    _state.stage = UpdateStage::downloading;
    _state.total = update.sizeBytes;
    publish();
    try {
        VerifiedDownload::Progress progress = [self](qint64 received, std::optional<qint64> total) {
            if (!self || self->_closed) return;
            self->_state.received = received;
            self->_state.total = total;
            // With a total of 1000, 999 received is still downloading and 1000 is verifying; an
            // unknown total never turns it on.
            self->_state.verifying = total && received >= *total;
            self->publish();
        };
        QCoro::Task<QString> downloading = steps.download(update, progress);
        const QString file = co_await std::move(downloading);
        // Last point where closing stops the update: from here on the installer is launched even
        // if the dialog goes.
        if (gone()) co_return;
        _state.stage = UpdateStage::installing;
        _state.verifying = false;
        publish();
        // Recorded before the launch, because a successful launch ends the program. If recording
        // throws, the installer is not started.
        QCoro::Task<void> recording = steps.registerInstallAttempt(update.version);
        co_await std::move(recording);
        QCoro::Task<bool> launching = steps.launchWindowsInstaller(file);
        const bool started = co_await std::move(launching);
        if (started) {
            co_await delay(timers, kExitAfter);
            terminator.terminate(0);
            co_return;
        }
        if (!gone()) self->fail(kPermissionText);
    } catch (const UpdateException& error) {
        if (!gone()) self->fail(error.message());
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Actualización] La actualización no se completó"), error);
        if (!gone()) self->fail(kGeneralText);
    }
}

#include "moc_update_flow.cpp"
