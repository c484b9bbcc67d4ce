#include "core/timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

void TimerHandle::cancel() {
    if (!_state || !_state->active) return;
    _state->active = false;
    if (_state->stop) std::exchange(_state->stop, {})();
}

namespace {
class QtTimers final : public Timers {
public:
    TimerHandle singleShot(std::chrono::milliseconds delay, Callback callback) override {
        return start(delay, std::move(callback), true);
    }
    TimerHandle periodic(std::chrono::milliseconds interval, Callback callback) override {
        return start(interval, std::move(callback), false);
    }

private:
    static TimerHandle start(std::chrono::milliseconds delay, Callback callback, bool once) {
        // Owned by the application object, so that no timer outlives the event loop.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(once);
        timer->setInterval(delay);
        auto state = std::make_shared<TimerHandle::State>();
        QPointer<QTimer> guard(timer);
        state->stop = [guard] {
            if (guard) guard->deleteLater();
        };
        QObject::connect(timer, &QTimer::timeout, timer, [state, callback = std::move(callback), once, timer] {
            if (!state->active) return;
            if (once) {
                state->active = false;
                state->stop = {};
                timer->deleteLater();
            }
            callback();
        });
        timer->start();
        return TimerHandle(state);
    }
};
}  // namespace

Timers& Timers::system() {
    static QtTimers timers;
    return timers;
}
