/*
 * Runs delays on QTimers and gives the caller a handle that shares one State with the timer.
 * `start` arms a single QTimer; `wait` builds on it, splitting a long delay into steps that reuse
 * the same State, so one handle cancels whichever step is pending. The timeout connection holds
 * the State too, which is why a timer runs on after its handle is dropped.
 */
#include "core/timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

void TimerHandle::cancel() {
    if (!_state || !_state->active) return;
    _state->active = false;
    // Emptied before it is called, so the stop action runs at most once.
    if (_state->stop) std::exchange(_state->stop, {})();
}

namespace {
// One QTimer waits at most this long (its interval is a 32-bit count of
// milliseconds); longer delays are chained.
constexpr std::chrono::milliseconds kLongestQtWait{std::numeric_limits<int>::max()};

class QtTimers final : public Timers {
public:
    explicit QtTimers(std::chrono::milliseconds longestWait) : _longestWait(longestWait) {}

    TimerHandle singleShot(std::chrono::milliseconds delay, Callback callback) override {
        auto state = std::make_shared<TimerHandle::State>();
        wait(state, _longestWait, delay, std::make_shared<Callback>(std::move(callback)), std::nullopt);
        return TimerHandle(state);
    }
    TimerHandle periodic(std::chrono::milliseconds interval, Callback callback) override {
        auto state = std::make_shared<TimerHandle::State>();
        // Within the longest wait a QTimer repeats by itself; a longer interval is rebuilt from
        // single steps.
        if (interval <= _longestWait) {
            start(state, interval, std::make_shared<Callback>(std::move(callback)), false);
        } else {
            wait(state, _longestWait, interval, std::make_shared<Callback>(std::move(callback)), interval);
        }
        return TimerHandle(state);
    }

private:
    using Shared = std::shared_ptr<Callback>;

    // Waits `delay` in steps no longer than the longest wait, then runs the
    // callback; with `repeat` it then waits again.
    static void wait(const std::shared_ptr<TimerHandle::State>& state, std::chrono::milliseconds longest,
                     std::chrono::milliseconds delay, Shared callback,
                     std::optional<std::chrono::milliseconds> repeat) {
        if (!state->active) return;
        // With a longest wait of 500 ms, a delay of 1250 runs as steps of 500, 500 and 250,
        // leaving a rest of 750, 250 and 0.
        const std::chrono::milliseconds step = std::min(delay, longest);
        const std::chrono::milliseconds rest = delay - step;
        std::weak_ptr<TimerHandle::State> weak = state;
        start(state, step, std::make_shared<Callback>([longest, weak, rest, callback, repeat] {
                  const auto held = weak.lock();
                  if (!held) return;
                  if (rest.count() > 0) {
                      // `start` marked the State finished before calling this; unless it is active
                      // again, `wait` returns at once and the chain ends.
                      held->active = true;
                      wait(held, longest, rest, callback, repeat);
                      return;
                  }
                  // The next round is armed before the callback runs, so the callback can cancel
                  // it through the handle.
                  if (repeat) {
                      held->active = true;
                      wait(held, longest, *repeat, callback, repeat);
                  }
                  (*callback)();
              }),
              true);
    }

    static void start(const std::shared_ptr<TimerHandle::State>& state, std::chrono::milliseconds delay,
                      Shared callback, bool once) {
        // Owned by the application object, so that no timer outlives the event loop.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(once);
        // A negative delay counts as 0.
        timer->setInterval(int(std::max<std::chrono::milliseconds::rep>(0, delay.count())));
        QPointer<QTimer> guard(timer);
        // The timer may already have gone with the application object, hence the guard. Deletion
        // is deferred because `cancel()` can be called from the timer's own timeout.
        state->stop = [guard] {
            if (guard) guard->deleteLater();
        };
        QObject::connect(timer, &QTimer::timeout, timer, [state, callback, once, timer] {
            // Silences a cancelled timer that times out before its deferred deletion.
            if (!state->active) return;
            if (once) {
                // Finished before the callback runs, so inside a plain single shot `isActive()` is
                // already false and `cancel()` does nothing.
                state->active = false;
                state->stop = {};
                timer->deleteLater();
            }
            (*callback)();
        });
        timer->start();
    }

    std::chrono::milliseconds _longestWait;
};
}  // namespace

Timers& Timers::system() {
    static QtTimers timers(kLongestQtWait);
    return timers;
}

std::unique_ptr<Timers> Timers::qtWithLongestWait(std::chrono::milliseconds longestWait) {
    // At least 1 ms: with steps of 0 the rest would never shrink and a chained delay would never
    // end.
    return std::make_unique<QtTimers>(std::max(longestWait, std::chrono::milliseconds(1)));
}
