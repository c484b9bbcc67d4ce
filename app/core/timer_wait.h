#pragma once
// Awaiting a delay on injected timers, so that a coroutine's waits run on
// manual time in tests.
//
//   co_await waitFor(timers, std::chrono::seconds(5));

#include "core/timers.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <chrono>

namespace detail {
class TimerWake : public QObject {
    Q_OBJECT
signals:
    void fired();
};
}  // namespace detail

QCoro::Task<void> waitFor(Timers& timers, std::chrono::milliseconds delay);
