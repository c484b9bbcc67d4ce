/*
 * Pins the arithmetic that places the tour's drawings: the hole around a control, the pointer
 * beside it, the step bar and the instruction card. The functions take sizes and return numbers,
 * so no widgets are needed; the card also depends on the window size kept by Design.
 */
#include "presentation/screens/onboarding/tour_geometry.h"
#include "core/design/design.h"

#include <gtest/gtest.h>

using namespace TourGeometry;

TEST(TourGeometry, TheHoleIsTheTargetGrownByEight) {
    // Eight on each side: the origin moves from 100, 200 to 92, 192, and both lengths grow by 16.
    EXPECT_EQ(holeFor(QRectF(100, 200, 120, 40)), QRectF(92, 192, 136, 56));
}

TEST(TourGeometry, ThePointerGoesBelowOnlyWithRoomUnderTheControl) {
    const QSizeF window(1440, 900);
    struct Case {
        double bottom;
        bool below;
    };
    // bottom + 170 < 900 - 140, strictly.
    for (const Case c : {Case{100, true}, Case{589, true}, Case{590, false}, Case{800, false}}) {
        // In a window 900 high the limit is 760: a bottom of 589 gives 759 and fits, 590 gives 760
        // and does not.
        SCOPED_TRACE(c.bottom);
        const QRectF hole(200, c.bottom - 50, 100, 50);
        EXPECT_EQ(pointerBelow(hole, window), c.below);
    }
    const QRectF hole(200, 100, 100, 50);
    // The gap is 6 and the pulse adds up to 10: below, 150 + 6 = 156 and then 166; above, 100 - 6
    // - 10 = 84.
    EXPECT_EQ(pointerEdge(hole, true, 0), 156);
    EXPECT_EQ(pointerEdge(hole, true, 1), 166);
    EXPECT_EQ(pointerEdge(hole, false, 1), 84);
    EXPECT_DOUBLE_EQ(easeInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(easeInOut(1), 1);
}

TEST(TourGeometry, ThePointerColumnIsClampedAtBothEdges) {
    struct Case {
        double centreX, windowWidth, left;
    };
    const Case cases[] = {
        {700, 1440, 550},                   // centred
        {40, 1440, 16},                     // left edge
        {1430, 1440, 1124},                 // right edge: 1440 - 300 - 16
        {166, 332, 16},                     // just wide enough for the clamp
        {10, 320, 0},                       // narrower: centred on the hole, kept inside
        {310, 320, 20},     {100, 200, 0},  // narrower than the column itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centreX << " in " << c.windowWidth);
        const QRectF hole(c.centreX - 20, 100, 40, 40);
        // The column is 300 wide and starts 150 left of the hole's centre, held between 16 and the
        // width less 316. At width 320 that range is empty, so it is held between 0 and 20
        // instead: 310 - 150 = 160 becomes 20.
        EXPECT_DOUBLE_EQ(pointerLeft(hole, c.windowWidth), c.left);
        EXPECT_LE(pointerLeft(hole, c.windowWidth) + pointerWidth(c.windowWidth), c.windowWidth);
    }
    EXPECT_EQ(pointerWidth(200), 200);
}

TEST(TourGeometry, StepBarAndCardFollowTheWindow) {
    EXPECT_EQ(stepBarWidth(1440), 760);
    EXPECT_EQ(stepBarWidth(700), 668);

    // Design keeps this size globally, so it is set to match before each card is measured and
    // cleared at the end for the tests that follow.
    Design::setWindowSize(QSize(1440, 900));
    EXPECT_EQ(cardSize(QSizeF(1440, 900)), QSizeF(900, 540));
    EXPECT_TRUE(cardHasSidePanel(cardSize(QSizeF(1440, 900)).width()));
    // 900 w is 62.5 % of the window: the side panel shows from 1024 on.
    for (int width : {1024, 1023}) {
        Design::setWindowSize(QSize(width, 700));
        EXPECT_EQ(cardHasSidePanel(cardSize(QSizeF(width, 700)).width()), width >= 1024) << width;
    }
    Design::setWindowSize(QSize(600, 500));
    // 62.5 % of 600 is 375, and 60 % of 500 is 300.
    EXPECT_EQ(cardSize(QSizeF(600, 500)), QSizeF(375, 300));
    Design::setWindowSize(QSize(700, 400));
    EXPECT_EQ(cardSize(QSizeF(700, 400)).height(), 240);  // 540 h
    Design::setWindowSize({});
}
