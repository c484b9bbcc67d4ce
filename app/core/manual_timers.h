#pragma once
// Timers that fire only when the test moves time on with `advance`. When given
// a ManualClock it moves that clock along, so each callback sees the time at
// which it was due.

#include "core/clock.h"
#include "core/timers.h"

#include <cstdint>
#include <vector>

class ManualTimers final : public Timers {
public:
    explicit ManualTimers(ManualClock* clock = nullptr) : _clock(clock) {}

    TimerHandle singleShot(std::chrono::milliseconds delay, Callback callback) override;
    TimerHandle periodic(std::chrono::milliseconds interval, Callback callback) override;

    // Runs, in order of their due time, every callback due within `span`.
    void advance(std::chrono::milliseconds span);
    // Milliseconds moved on since creation.
    std::int64_t elapsed() const { return _now; }
    // Timers still waiting to fire.
    int pending() const;

private:
    struct Entry {
        std::int64_t due;
        std::int64_t interval;  // 0 for a single shot
        std::uint64_t order;
        Callback callback;
        std::shared_ptr<TimerHandle::State> state;
    };
    TimerHandle add(std::chrono::milliseconds delay, std::int64_t interval, Callback callback);
    void moveTo(std::int64_t moment);

    ManualClock* _clock;
    std::int64_t _now = 0;
    std::uint64_t _nextOrder = 0;
    std::vector<Entry> _entries;
};
