#pragma once
// Waits for a running task's value, but no longer than a limit: the value
// when it came in time, none otherwise. The task keeps running either way.

#include "core/timers.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

template <class T>
class PendingValue {
public:
    // Starts `task` at once.
    explicit PendingValue(QCoro::Task<T> task) : _shared(std::make_shared<Shared>()) {
        collect(std::move(task), _shared);
    }

private:
    struct Shared {
        bool done = false;
        std::optional<T> value;
        std::coroutine_handle<> waiter;
        TimerHandle timeout;
        void wake() {
            timeout.cancel();
            if (auto handle = std::exchange(waiter, {})) handle.resume();
        }
    };

public:
    struct Awaiter {
        std::shared_ptr<typename PendingValue::Shared> shared;
        Timers& timers;
        std::chrono::milliseconds limit;

        bool await_ready() const noexcept { return shared->done; }
        void await_suspend(std::coroutine_handle<> handle) {
            shared->waiter = handle;
            shared->timeout = timers.singleShot(limit, [s = shared] { s->wake(); });
        }
        std::optional<T> await_resume() const { return shared->done ? shared->value : std::nullopt; }
    };

    // co_await pending.within(timers, 5s)
    Awaiter within(Timers& timers, std::chrono::milliseconds limit) { return Awaiter{_shared, timers, limit}; }

private:
    static QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<Shared> shared) {
        try {
            shared->value = co_await std::move(task);
        } catch (...) {
            shared->value.reset();
        }
        shared->done = true;
        shared->wake();
    }

    std::shared_ptr<Shared> _shared;
};
