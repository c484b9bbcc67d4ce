/*
 * Runs timers on a counted time: entries wait in a vector until advance moves the count to their
 * due moment. Each round drops inactive entries, takes the earliest, moves the time to it and
 * calls back, so a timer added by a callback can still fire within the same advance.
 */
#include "core/manual_timers.h"

#include <algorithm>

TimerHandle ManualTimers::singleShot(std::chrono::milliseconds delay, Callback callback) {
    return add(delay, 0, std::move(callback));
}

TimerHandle ManualTimers::periodic(std::chrono::milliseconds interval, Callback callback) {
    // A zero interval would fire forever within one advance.
    return add(interval, std::max<std::int64_t>(1, interval.count()), std::move(callback));
}

TimerHandle ManualTimers::add(std::chrono::milliseconds delay, std::int64_t interval, Callback callback) {
    auto state = std::make_shared<TimerHandle::State>();
    _entries.push_back(
        {_now + std::max<std::int64_t>(0, delay.count()), interval, _nextOrder++, std::move(callback), state});
    return TimerHandle(state);
}

int ManualTimers::pending() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.state->active; }));
}

void ManualTimers::moveTo(std::int64_t moment) {
    // The clock takes the difference, so this must come before _now changes.
    if (_clock) _clock->advance(moment - _now);
    _now = moment;
}

void ManualTimers::advance(std::chrono::milliseconds span) {
    const std::int64_t target = _now + std::max<std::int64_t>(0, span.count());
    for (;;) {
        std::erase_if(_entries, [](const Entry& entry) { return !entry.state->active; });
        auto next = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            // Timers due at the same moment fire by order number; a periodic one takes a new
            // number when rearmed and so goes behind those already waiting.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == _entries.end() || next->due > target) break;
        moveTo(next->due);
        // Copied: the callback may add timers and so move the entries.
        Callback callback = next->callback;
        // Settled before the call, since afterwards `next` may point into storage the vector has
        // left.
        if (next->interval == 0) {
            next->state->active = false;
        } else {
            // Counted from the due moment, not the target: an interval of 100 advanced by 250
            // fires at 100 and 200 and is next due at 300.
            next->due += next->interval;
            next->order = _nextOrder++;
        }
        callback();
    }
    moveTo(target);
}
