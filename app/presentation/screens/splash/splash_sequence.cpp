/*
 * Runs the start-up as one coroutine that calls the functions in SplashSteps in a fixed order and
 * announces each step through changed(), after which a listener reads the status, progress and
 * flags. start() launches it beside a timer that reveals the help link, and go() ends it by
 * marking the sequence finished and navigating. Both the coroutine and the timer look at the
 * shared alive flag before touching this object. stop(), which the destructor also calls, clears
 * that flag for good, so a stopped sequence cannot be started again.
 */
#include "presentation/screens/splash/splash_sequence.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/first_of.h"
#include "core/log_sink.h"

#include <QDebug>

using namespace std::chrono_literals;

SplashSequence::SplashSequence(SplashSteps steps, Timers& timers, QObject* parent)
    : QObject(parent), _steps(std::make_shared<const SplashSteps>(std::move(steps))), _timers(timers) {}

SplashSequence::~SplashSequence() { stop(); }

QString SplashSequence::stepText(int step) {
    switch (step) {
        case 0:
            return QStringLiteral("Iniciando módulos...");
        case 1:
            return QStringLiteral("Cargando configuración del sistema...");
        case 2:
            return QStringLiteral("Calentando motores de impresión...");
        default:
            return QStringLiteral("Iniciando Tolvano...");
    }
}

void SplashSequence::start() {
    _helpTimer = _timers.singleShot(kHelpAfter, [this] {
        if (!*_alive) return;
        _helpShown = true;
        emit changed();
    });
    // A QCoro task starts running when called, so the first progress is emitted before start()
    // returns; listeners must be connected by then.
    run();
}

void SplashSequence::stop() {
    *_alive = false;
    _helpTimer.cancel();
}

void SplashSequence::updateProgress(int step, double value) {
    if (!*_alive) return;
    _progress = value;
    _status = stepText(step);
    emit changed();
}

// The help timer is cancelled first so the link cannot appear once the sequence is over. _finished
// is set before changed() so that listeners already read finished() as true.
void SplashSequence::go(const QString& path) {
    _helpTimer.cancel();
    if (!*_alive) return;
    _finished = true;
    emit changed();
    if (_steps->go) _steps->go(path);
}

QCoro::Task<void> SplashSequence::run() {
    // Everything the coroutine touches after a wait is checked against
    // `alive`: the screen may be gone by then.
    auto alive = _alive;
    // A step still running when the screen goes keeps its closure.
    const auto steps = _steps;
    updateProgress(0, 0.1);
    co_await delay(_timers, 500ms);
    if (!*alive) co_return;

    updateProgress(1, 0.3);
    std::optional<QString> clientId;
    try {
        clientId = co_await steps->waitGeneralSettingsClientId();
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ [Splash] Ajustes generales no disponibles:  ") + exceptionMessage(error));
    }
    if (!*alive) co_return;
    _progress = 0.5;
    emit changed();

    QString published = clientId.value_or(QString());
    // The support calls name the installation: never with an empty id.
    if (published.isEmpty() && steps->installationClientId) published = steps->installationClientId();
    if (steps->publishClientId) steps->publishClientId(published);
    if (steps->reportVersion) steps->reportVersion(published);  // not awaited
    // The search starts here and is collected only at the end, so it overlaps the closing
    // settings, the printer and the window steps.
    PendingValue<std::optional<AvailableUpdate>> update(
        steps->findUpdate ? steps->findUpdate()
                          : []() -> QCoro::Task<std::optional<AvailableUpdate>> { co_return std::nullopt; }());

    try {
        co_await steps->waitClosingSettings();
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ [Splash] Ajustes de cierre no disponibles:  ") + exceptionMessage(error));
    }
    if (!*alive) co_return;
    updateProgress(2, 0.7);

    try {
        co_await steps->waitBillingSettings();
        // The throw skips the warm-up when the screen went away during the wait; the handler below
        // logs it and the check after it ends the coroutine.
        if (!*alive) throw std::runtime_error("la pantalla de inicio ya se cerró");
        co_await steps->warmUpPrinter();
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ [Splash] Error calentando impresora: ") + exceptionMessage(error));
    }
    if (!*alive) co_return;

    updateProgress(3, 0.9);
    co_await delay(_timers, 500ms);
    if (!*alive) co_return;
    updateProgress(3, 1.0);

    co_await steps->expandWindow();
    if (!*alive) co_return;

    const std::optional<std::optional<AvailableUpdate>> found = co_await update.within(_timers, kUpdateWait);
    if (!*alive) co_return;
    // Two layers of optional: the outer one is empty when the wait gave no result, the inner one
    // when the search found no update. The dialog needs both filled.
    if (found && *found && steps->showUpdate) {
        co_await steps->showUpdate(*found);
        if (!*alive) co_return;
    }
    go(QStringLiteral("/inicio"));
}

#include "moc_splash_sequence.cpp"
