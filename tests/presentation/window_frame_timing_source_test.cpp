/*
 * Checks that updating a shown window yields a frame timing whose total is its build time alone.
 */
#include "presentation/perf/window_frame_timing_source.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

TEST(WindowFrameTimingSource, ReportsEachUpdateOfAShownWindow) {
    WindowFrameTimingSource source;
    QList<FrameTiming> seen;
    source.setListener([&](const QList<FrameTiming>& frames) { seen += frames; });

    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window may already have reported frames; dropping them makes the first one seen
    // come after update().
    seen.clear();
    window.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 2000));
    EXPECT_GE(seen.front().total(), 0);
    EXPECT_EQ(seen.front().total(), seen.front().build());
}
