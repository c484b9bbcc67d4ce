#pragma once
// The register uploads still running, so that leaving the program can wait
// for them a little. Runs on the UI thread.

#include "core/timers.h"

#include <qcoro/qcorotask.h>
#include <QSet>
#include <chrono>
#include <coroutine>
#include <functional>
#include <list>

class CloudUploadTracker {
public:
    explicit CloudUploadTracker(Timers& timers) : _timers(timers) {}

    // Registers an upload; the returned function finishes it (more calls do nothing).
    std::function<void()> track();
    int running() const { return int(_running.size()); }
    // Completes once every upload running now has finished, or after `limit`.
    QCoro::Task<void> waitAll(std::chrono::milliseconds limit);

private:
    struct Wait {
        QSet<quint64> uploads;
        std::coroutine_handle<> handle;
        TimerHandle timer;
    };
    struct WaitAwaiter {
        CloudUploadTracker* tracker;
        Wait* wait;
        std::chrono::milliseconds limit;
        bool await_ready() const noexcept { return wait->uploads.isEmpty(); }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };

    void _finish(quint64 upload);
    void _wake(Wait* wait);

    Timers& _timers;
    quint64 _next = 0;
    QSet<quint64> _running;
    std::list<Wait*> _waits;
};
