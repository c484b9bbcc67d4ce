#pragma once
// Runs a coroutine to its end on manual time: moves the timers on in small
// steps and lets the event loop deliver work finished on other threads.

#include "core/manual_timers.h"

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace test_support {

// Moves time on until `done()` or `limit` of manual time have passed.
template <class Done>
void advanceUntil(ManualTimers& timers, Done done, std::chrono::milliseconds limit = std::chrono::seconds(30),
                  std::chrono::milliseconds step = std::chrono::milliseconds(10)) {
    // Manual time waits for work running on the shared pool (bcrypt, printing):
    // on a busy machine that work may outlast the whole manual span, and what
    // follows it on manual time would then never run.
    QElapsedTimer waited;
    waited.start();
    for (std::chrono::milliseconds spent{0}; !done() && spent < limit; spent += step) {
        QCoreApplication::processEvents();
        if (done()) break;
        while (QThreadPool::globalInstance()->activeThreadCount() > 0 && waited.elapsed() < 20000) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
        timers.advance(step);
        QCoreApplication::processEvents();
        QThread::usleep(200);  // bcrypt runs on a worker thread
    }
    // Work on other threads runs on real time: give it a few seconds more.
    QElapsedTimer real;
    real.start();
    while (!done() && real.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
}

// Moves time on by `span` in `step`s, the event loop running between and
// the work each step hands to the shared pool finished before the next; then
// settles. Unlike advanceUntil with nothing to wait for, it spends no real
// time once the pool is idle.
inline void advance(ManualTimers& timers, std::chrono::milliseconds span,
                    std::chrono::milliseconds step = std::chrono::milliseconds(10)) {
    const auto poolIdle = [] {
        QElapsedTimer waited;
        waited.start();
        QCoreApplication::processEvents();
        while (QThreadPool::globalInstance()->activeThreadCount() > 0 && waited.elapsed() < 20000) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
    };
    for (std::chrono::milliseconds spent{0}; spent < span; spent += step) {
        poolIdle();
        timers.advance(std::min(step, span - spent));
        QCoreApplication::processEvents();
    }
    poolIdle();
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T>
T drive(QCoro::Task<T> task, ManualTimers& timers, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr failure;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            value = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    advanceUntil(
        timers, [&] { return done; }, limit);
    if (!done) throw std::runtime_error("the task did not finish in time");
    if (failure) std::rethrow_exception(failure);
    return std::move(*value);
}

inline void drive(QCoro::Task<void> task, ManualTimers& timers,
                  std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    drive(wrapped(std::move(task)), timers, limit);
}

}  // namespace test_support
