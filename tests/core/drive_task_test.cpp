#include "support/drive_task.h"
#include "core/manual_timers.h"

#include <gtest/gtest.h>

#include <QFutureWatcher>
#include <QtConcurrent>
#include <atomic>

using namespace std::chrono_literals;

// A slow worker (a password check on a busy machine) and a manual timer that
// runs once it is done: the wait sees both, however short the manual span.
TEST(AdvanceUntil, WaitsForPoolWorkBeforeMovingManualTime) {
    ManualTimers timers;
    std::atomic<bool> worked{false};
    bool closed = false;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished,
                     [&] { timers.singleShot(500ms, [&] { closed = true; }); });
    watcher.setFuture(QtConcurrent::run([&] {
        QThread::msleep(1500);
        worked = true;
    }));

    test_support::advanceUntil(
        timers, [&] { return closed; }, 1s);
    EXPECT_TRUE(worked);
    EXPECT_TRUE(closed);
}
