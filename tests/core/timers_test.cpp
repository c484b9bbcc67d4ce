#include "core/clock.h"
#include "core/manual_timers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

using namespace std::chrono_literals;

TEST(ManualTimers, FiresInDueOrderAndMovesTheClockToEachDueTime) {
    ManualClock clock(QDateTime(QDate(2024, 1, 5), QTime(8, 0)));
    ManualTimers timers(&clock);
    QStringList fired;
    // The start-up's pattern: a first run after 5 s and a tick every 300 s.
    timers.singleShot(5s, [&] { fired << "first " + clock.now().toString("HH:mm:ss"); });
    timers.periodic(300s, [&] { fired << "tick " + clock.now().toString("HH:mm:ss"); });

    timers.advance(4s);
    EXPECT_TRUE(fired.isEmpty());
    timers.advance(901s);
    EXPECT_EQ(fired, (QStringList{"first 08:00:05", "tick 08:05:00", "tick 08:10:00", "tick 08:15:00"}));
    EXPECT_EQ(clock.now().time(), QTime(8, 15, 5));
    EXPECT_EQ(timers.pending(), 1);
}

TEST(ManualTimers, CancelStopsAPeriodicTimerAndCallbacksMayStartNewOnes) {
    ManualTimers timers;
    int ticks = 0;
    int chained = 0;
    TimerHandle tick = timers.periodic(10ms, [&] { ++ticks; });
    timers.singleShot(15ms, [&] { timers.singleShot(5ms, [&] { ++chained; }); });

    timers.advance(25ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(chained, 1);  // due at 20 ms, inside the same advance

    tick.cancel();
    EXPECT_FALSE(tick.isActive());
    timers.advance(100ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timers.pending(), 0);
}

TEST(SystemTimers, SingleShotAndPeriodicRunOnTheEventLoop) {
    QEventLoop loop;
    int ticks = 0;
    bool shot = false;
    TimerHandle periodic = Timers::system().periodic(5ms, [&] {
        if (++ticks == 3) loop.quit();
    });
    TimerHandle once = Timers::system().singleShot(1ms, [&] { shot = true; });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    periodic.cancel();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(shot);
    EXPECT_FALSE(once.isActive());
}

// A wait longer than one QTimer can hold (about 24.8 days) is chained; here
// the longest single wait is 20 ms, so a 90 ms delay takes five steps.
TEST(SystemTimers, DelaysBeyondTheLongestQtWaitAreChainedAndFireOnTime) {
    const std::unique_ptr<Timers> timers = Timers::qtWithLongestWait(20ms);
    QElapsedTimer clock;
    clock.start();
    qint64 firedAfter = -1;
    int shots = 0;
    int cancelledShots = 0;
    int ticks = 0;
    QEventLoop loop;
    TimerHandle once = timers->singleShot(90ms, [&] {
        ++shots;
        firedAfter = clock.elapsed();
    });
    TimerHandle cancelled = timers->singleShot(90ms, [&] { ++cancelledShots; });
    TimerHandle periodic = timers->periodic(50ms, [&] {
        if (++ticks == 3) loop.quit();
    });
    QTimer::singleShot(40, [&] { cancelled.cancel(); });  // in the middle of its chain
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    periodic.cancel();
    EXPECT_EQ(shots, 1);
    EXPECT_GE(firedAfter, 88);
    EXPECT_EQ(cancelledShots, 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(clock.elapsed(), 148);
    EXPECT_FALSE(once.isActive());
    EXPECT_FALSE(cancelled.isActive());
}

TEST(SystemTimers, AWaitOfFortyDaysIsStillPending) {
    // A QTimer given 40 days as a 32-bit count would overflow and fire at once.
    bool fired = false;
    TimerHandle far = Timers::system().singleShot(std::chrono::hours(24 * 40), [&] { fired = true; });
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(fired);
    EXPECT_TRUE(far.isActive());
    far.cancel();
}
