#pragma once
// Waiting inside a coroutine on the injected timers, so that tests move
// through a 180 s session or a 600 ms animation with manual time.

#include "core/timers.h"

#include <chrono>
#include <coroutine>

struct DelayAwaiter {
    Timers& timers;
    std::chrono::milliseconds span;

    bool await_ready() const noexcept { return span.count() <= 0; }
    void await_suspend(std::coroutine_handle<> handle) {
        timers.singleShot(span, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

// co_await delay(timers, 500ms);
inline DelayAwaiter delay(Timers& timers, std::chrono::milliseconds span) { return DelayAwaiter{timers, span}; }
