#pragma once
// Waits for a cloud operation no longer than its limit, on the injected
// timers. When the limit wins, the operation's abort ends its requests; what
// the server got may still take effect.

#include "core/timers.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "platform/cloud_kit.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace cloud_detail {

template <class T>
struct Race {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    bool done = false;
    bool timedOut = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    TimerHandle timer;
    // Handed to the runner, which takes them out at its start.
    std::optional<QCoro::Task<T>> pending;
    std::shared_ptr<Race> keepAlive;

    void resumeWaiter() {
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }
};

// Takes a plain pointer and moves its shares into its body: no share of the
// race lives in a coroutine parameter or temporary, which GCC 12 mishandles.
template <class T>
QCoro::Task<void> runRace(Race<T>* start) {
    const std::shared_ptr<Race<T>> race = std::move(start->keepAlive);
    QCoro::Task<T> task = std::move(*race->pending);
    race->pending.reset();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->value.emplace(true);
        } else {
            race->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    race->done = true;
    race->timer.cancel();
    if (!race->timedOut) race->resumeWaiter();
}

// A plain function, not a coroutine: the race, its timer and its runner are
// set up outside any coroutine frame.
template <class T>
std::shared_ptr<Race<T>> startRace(QCoro::Task<T> task, Timers& timers, std::chrono::milliseconds limit,
                                   platform::CloudAbort abort) {
    auto race = std::make_shared<Race<T>>();
    std::weak_ptr<Race<T>> weak = race;
    race->timer = timers.singleShot(limit, [weak, abort] {
        const auto shared = weak.lock();
        if (!shared || shared->done) return;
        shared->timedOut = true;
        // Frees the connections first; the operation may end right here.
        abort.abort();
        shared->resumeWaiter();
    });
    race->pending.emplace(std::move(task));
    race->keepAlive = race;
    runRace<T>(race.get());
    return race;
}

// Holds a plain pointer: GCC 12 may destroy an awaiter temporary twice, which
// would drop a share too many.
template <class T>
struct RaceAwaiter {
    Race<T>* race;
    bool await_ready() const noexcept { return race->done || race->timedOut; }
    void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
    void await_resume() const noexcept {}
};

}  // namespace cloud_detail

// `abort` is the one handed to the operation behind `task`.
template <class T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Timers& timers, std::chrono::milliseconds limit,
                           platform::CloudAbort abort = {}) {
    const std::shared_ptr<cloud_detail::Race<T>> race =
        cloud_detail::startRace<T>(std::move(task), timers, limit, std::move(abort));
    co_await cloud_detail::RaceAwaiter<T>{race.get()};
    race->timer.cancel();
    if (race->timedOut) throw CloudTimeoutException(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
    if (race->error) std::rethrow_exception(race->error);
    if constexpr (!std::is_void_v<T>) co_return std::move(*race->value);
}
