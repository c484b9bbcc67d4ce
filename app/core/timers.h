#pragma once
// Single-shot and periodic timers, injected so that tests run a 300 s tick in
// milliseconds (see ManualTimers). Callbacks run on the UI thread.

#include <chrono>
#include <functional>
#include <memory>

// Stops its timer on `cancel()`; dropping the handle leaves the timer running.
class TimerHandle {
public:
    struct State {
        bool active = true;
        std::function<void()> stop;
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool isActive() const { return _state && _state->active; }
    void cancel();

private:
    std::shared_ptr<State> _state;
};

class Timers {
public:
    using Callback = std::function<void()>;

    virtual ~Timers() = default;
    virtual TimerHandle singleShot(std::chrono::milliseconds delay, Callback callback) = 0;
    // First run one `interval` after the call, then every `interval`.
    virtual TimerHandle periodic(std::chrono::milliseconds interval, Callback callback) = 0;

    // Timers of the Qt event loop; any delay, however long, fires on time.
    static Timers& system();
    // Qt timers whose single QTimer waits at most `longestWait`, chaining
    // longer delays (so that the chaining can be tested in milliseconds).
    static std::unique_ptr<Timers> qtWithLongestWait(std::chrono::milliseconds longestWait);
};
