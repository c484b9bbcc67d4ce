/*
 * Checks the two time sources of the tour's animations on manual timers: a pulse that swings
 * between 0 and 1 until paused, and a tween that runs once from 0 to 1. Both must leave no timer
 * pending when they stand still.
 */
#include "core/manual_timers.h"
#include "presentation/screens/onboarding/tour_pulse.h"
#include "presentation/screens/onboarding/tour_tween.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TourPulse, RisesInNineHundredMillisecondsFallsBackAndRepeats) {
    ManualTimers timers;
    TourPulse pulse(timers);
    EXPECT_EQ(pulse.value(), 0.0);
    pulse.start();
    pulse.start();  // a second start changes nothing
    const struct {
        std::chrono::milliseconds at;
        double value;
    } cases[] = {{448ms, 0.5}, {896ms, 1.0}, {1344ms, 0.5}, {1792ms, 0.0}, {2240ms, 0.5}, {2704ms, 1.0}};
    std::chrono::milliseconds now{0};
    for (const auto& c : cases) {
        timers.advance(c.at - now);
        now = c.at;
        // The sample times are multiples of 16 ms close to the 900 ms turning points, hence the
        // tolerance: 896 / 900 is 0.996, and 1344 ms is 444 ms into the fall, about 0.507.
        EXPECT_NEAR(pulse.value(), c.value, 0.02) << c.at.count();
    }
}

TEST(TourPulse, APauseKeepsItsPlaceAndStopsItsFrames) {
    ManualTimers timers;
    TourPulse pulse(timers);
    int frames = 0;
    QObject::connect(&pulse, &TourPulse::changed, [&] { ++frames; });
    pulse.start();
    timers.advance(320ms);
    const double at = pulse.value();
    const int seen = frames;
    pulse.pause();
    EXPECT_EQ(timers.pending(), 0);
    timers.advance(5000ms);
    EXPECT_EQ(pulse.value(), at);
    EXPECT_EQ(frames, seen);
    pulse.start();
    timers.advance(16ms);
    // At 320 ms the pulse was still rising, so the next frame must be higher; a restart from zero
    // would be lower.
    EXPECT_GT(pulse.value(), at);
}

TEST(TourTween, RunsOverItsDurationAndStandsAtTheEndWhenIdle) {
    ManualTimers timers;
    TourTween tween(timers, 300ms);
    EXPECT_EQ(tween.value(), 1.0);
    int finished = 0;
    QObject::connect(&tween, &TourTween::finished, [&] { ++finished; });
    tween.start();
    EXPECT_EQ(tween.value(), 0.0);
    timers.advance(144ms);
    // 144 of 300 ms is 0.48. The next 160 ms make 304, past the end, where the value stops at
    // exactly 1.
    EXPECT_NEAR(tween.value(), 0.48, 0.01);
    EXPECT_TRUE(tween.isRunning());
    timers.advance(160ms);
    EXPECT_EQ(tween.value(), 1.0);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timers.pending(), 0);
}
