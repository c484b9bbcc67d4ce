/*
 * Exercises the layer that guides the user on a live screen, fed with inputs built by hand in
 * place of the tour's state. Each input decides which parts exist: a dimming barrier with a hole,
 * a glowing ring, a pointer with its hint, an exit button and a step bar. Ring and pointer follow
 * one pulse that runs on manual timers. The tests check stacking, which widget takes a click, how
 * much is repainted, and that callbacks may change or destroy the layer.
 */
#include "presentation/screens/onboarding/tour_guided_layer.h"
#include "core/manual_timers.h"
#include "presentation/overlays/overlay_paint_layer.h"
#include "presentation/root_fixture.h"
#include "presentation/screens/onboarding/tour_exit_button.h"
#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_glow.h"
#include "presentation/screens/onboarding/tour_pointer.h"
#include "presentation/screens/onboarding/tour_pulse.h"
#include "presentation/screens/onboarding/tour_spotlight_barrier.h"
#include "presentation/screens/onboarding/tour_step_bar.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <memory>

using namespace std::chrono_literals;

namespace {

class GuidedLayerTest : public ::testing::Test {
protected:
    // The target comes first, as targetRect() reads it. The layer is given two places to draw: the
    // tour's overlay and the paint layer that lies directly above it.
    void SetUp() override {
        target = button(QStringLiteral("Nuevo Producto"), QRect(200, 150, 160, 44));
        guided = std::make_unique<TourGuidedLayer>(&shell.root->overlay(OverlayKind::OnboardingTour),
                                                   &shell.root->tourPaintLayer(), timers);
    }
    // The page owns the button, and `geometry` is in page coordinates. Showing and settling
    // matter, since later steps map the button to the window and click it.
    QPushButton* button(const QString& label, const QRect& geometry) {
        auto* b = new QPushButton(label, shell.page());
        b->setGeometry(geometry);
        b->show();
        RootFixture::settle();
        return b;
    }
    // A complete input for the product step. `spotlight` decides about the dimming, and an empty
    // `rect` stands for a target that is not on screen at the moment.
    TourGuidedInput input(bool spotlight, std::optional<QRect> rect) {
        TourGuidedInput in;
        in.step = TourStep::product;
        in.content.icon = QStringLiteral("inventory_2");
        in.content.title = QStringLiteral("Creemos tu primer producto");
        in.spot = TourSpot{QStringLiteral("newProduct"), QStringLiteral("Toca aquí para crear tu producto"), spotlight};
        in.rect = rect;
        in.showBar = true;
        in.onExit = [this] { ++exits; };
        return in;
    }
    // Converts to window coordinates, which the layer's input and clickAt() both use.
    QRect targetRect() const { return QRect(target->mapTo(target->window(), QPoint()), target->size()); }
    void clickAt(QPoint inWindow) {
        QTest::mouseClick(shell.root->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
        RootFixture::settle();
    }
    void advance(std::chrono::milliseconds span) {
        // Settling afterwards lets the repaints asked for by the timers take place before a test
        // looks at them.
        timers.advance(span);
        RootFixture::settle();
    }

    // `guided` works with the shell's layers and the timers, so it is declared after them and
    // destroyed before them.
    RootFixture shell;
    ManualTimers timers;
    QPushButton* target = nullptr;
    std::unique_ptr<TourGuidedLayer> guided;
    int exits = 0;
};

}  // namespace

TEST_F(GuidedLayerTest, TheTourPaintLayerLiesJustAboveTheTourLayer) {
    QList<QWidget*> stack;
    // Qt keeps a widget's children in stacking order, lowest first, so a higher index means nearer
    // to the viewer.
    for (QObject* child : shell.root->children())
        if (auto* w = qobject_cast<QWidget*>(child)) stack << w;
    const auto tour = stack.indexOf(&shell.root->overlay(OverlayKind::OnboardingTour));
    EXPECT_EQ(stack.indexOf(&shell.root->tourPaintLayer()), tour + 1);
    EXPECT_GT(stack.indexOf(&shell.root->overlay(OverlayKind::PhoneRequests)), tour + 1);
    EXPECT_EQ(shell.root->tourPaintLayer().geometry(), shell.root->rect());
    EXPECT_EQ(OverlayPaintLayer::of(shell.page(), OverlayKind::OnboardingTour), &shell.root->tourPaintLayer());
}

TEST_F(GuidedLayerTest, ASpotlightDimsAroundTheGrownHoleAndRingsIt) {
    guided->setInput(input(true, targetRect()));
    RootFixture::settle();
    const QRectF hole = TourGeometry::holeFor(QRectF(targetRect()));
    ASSERT_TRUE(guided->barrier());
    EXPECT_EQ(guided->barrier()->hole(), hole);
    EXPECT_EQ(guided->barrier()->geometry(), shell.root->rect());
    ASSERT_TRUE(guided->glow());
    EXPECT_EQ(guided->glow()->hole(), hole);
    // The ring lives in the paint layer, not in the tour's overlay beside the barrier.
    EXPECT_EQ(guided->glow()->parentWidget(), &shell.root->tourPaintLayer());
    ASSERT_TRUE(guided->pointer());
    EXPECT_EQ(guided->pointer()->hint(), "Toca aquí para crear tu producto");
    EXPECT_TRUE(guided->pulse().isRunning());

    // Without the spotlight: the ring and the pointer, no dimming.
    guided->setInput(input(false, targetRect()));
    // The same layer object takes each new input: parts the new input has no use for disappear,
    // while the others remain.
    EXPECT_FALSE(guided->barrier());
    EXPECT_TRUE(guided->glow());
    EXPECT_TRUE(guided->pointer());

    // A target without a rectangle: nothing drawn for it, nothing pulsing.
    guided->setInput(input(true, std::nullopt));
    EXPECT_FALSE(guided->barrier());
    EXPECT_FALSE(guided->glow());
    EXPECT_FALSE(guided->pointer());
    // With nothing to animate the pulse stops, so no frames are spent while the target is away.
    // The exit button and the bar do not depend on it.
    EXPECT_FALSE(guided->pulse().isRunning());
    EXPECT_TRUE(guided->exitButton()->isVisible());
    EXPECT_TRUE(guided->stepBar());
}

TEST_F(GuidedLayerTest, TheRingAndThePointerLetClicksThrough) {
    // A control right where the pointer's bubble lands, below the target.
    guided->setInput(input(false, targetRect()));
    RootFixture::settle();
    const QRect bubble = guided->pointer()->windowGeometry();
    // The bubble is in window coordinates but setGeometry wants page coordinates, so the page's
    // offset is taken off again.
    const QPoint page = shell.page()->mapTo(shell.page()->window(), QPoint());
    QPushButton* under = button(QStringLiteral("Otro"), bubble.translated(-page).adjusted(20, 40, -20, 0));
    QSignalSpy underClicks(under, &QPushButton::clicked);
    clickAt(bubble.center() + QPoint(0, 20));
    // The bubble is drawn over the button and still the button gets the click, so a hint never
    // blocks the page beneath it.
    EXPECT_EQ(underClicks.count(), 1);

    // With the spotlight: the ring's box covers the whole control, and a
    // click on the control still reaches it.
    guided->setInput(input(true, targetRect()));
    RootFixture::settle();
    QSignalSpy targetClicks(target, &QPushButton::clicked);
    // One click near the corner and one in the middle, because the ring's box covers the hole as
    // well as its edge.
    clickAt(targetRect().topLeft() + QPoint(3, 3));
    clickAt(targetRect().center());
    EXPECT_EQ(targetClicks.count(), 2);
    // Elsewhere the barrier takes it, also under the pointer.
    clickAt(under->mapTo(under->window(), under->rect().center()));
    EXPECT_EQ(underClicks.count(), 1);
}

TEST_F(GuidedLayerTest, TheGlowFollowsThePulseWhileTheIdleBarrierPaintsOnlyForANewHole) {
    guided->setInput(input(true, targetRect()));
    RootFixture::settle();
    TourSpotlightBarrier* barrier = guided->barrier();
    // Paints at once and then clears the record, so that only what is painted from here on counts.
    barrier->repaint();
    barrier->resetPaintedRegion();
    const int glowPaints = guided->glow()->paintCount();
    for (int i = 0; i < 5; ++i) {
        advance(100ms);
        // Equal input must cause no work in the barrier, because the guide passes it on again and
        // again while the user does nothing.
        guided->setInput(input(true, targetRect()));  // the guide's tick, nothing moved
    }
    RootFixture::settle();
    EXPECT_GT(guided->glow()->paintCount(), glowPaints);
    EXPECT_NEAR(guided->glow()->pulse(), guided->pulse().value(), 1e-9);
    // The barrier itself never changed: it was only painted again under the
    // glow's see-through band.
    TourGlow* glow = guided->glow();
    // The ring and the barrier have different parents, so both are mapped to the window; the
    // difference is the ring's place in barrier coordinates.
    const QRect band(glow->mapTo(glow->window(), QPoint()) - barrier->mapTo(barrier->window(), QPoint()), glow->size());
    EXPECT_TRUE(QRegion(band).contains(barrier->paintedRegion().boundingRect()))
        << barrier->paintedRegion().boundingRect().width();

    const int barrierPaints = barrier->paintCount();
    guided->setInput(input(true, targetRect().translated(30, 0)));
    RootFixture::settle();
    EXPECT_GT(barrier->paintCount(), barrierPaints);
    // A moved hole changes both the old and the new place, and the barrier repaints its whole
    // area.
    EXPECT_EQ(barrier->paintedRegion().boundingRect(), barrier->rect());
}

TEST_F(GuidedLayerTest, ThePointerGoesBelowOrAboveAndBobsWithThePulse) {
    guided->setInput(input(false, targetRect()));
    RootFixture::settle();
    const QRectF hole = TourGeometry::holeFor(QRectF(targetRect()));
    TourPointer* pointer = guided->pointer();
    EXPECT_TRUE(pointer->isBelow());
    EXPECT_EQ(pointer->windowGeometry().top(), int(hole.bottom() + 6));
    EXPECT_EQ(pointer->windowGeometry().width(), 300);
    // Half of the 300 px width to the left of the hole's centre, with no clamping needed here.
    EXPECT_EQ(pointer->windowGeometry().left(), int(hole.center().x() - 150));
    advance(896ms);  // the top of the pulse
    // The full pulse adds 10 to the resting gap of 6. At 896 of 900 ms it is not quite full, hence
    // the tolerance of one pixel.
    EXPECT_NEAR(pointer->windowGeometry().top(), hole.bottom() + 16, 1);

    // Near the bottom of the 800 px window: above the control, arrow down.
    QPushButton* low = button(QStringLiteral("CERRAR CAJA"), QRect(1180, 600, 90, 44));
    const QRect lowRect(low->mapTo(low->window(), QPoint()), low->size());
    guided->setInput(input(false, lowRect));
    const QRectF lowHole = TourGeometry::holeFor(QRectF(lowRect));
    // The grown hole ends at 652 or lower, and 652 + 170 is far beyond the limit of 800 - 140 =
    // 660. The pointer object is the same one as before; it only changes sides.
    EXPECT_FALSE(pointer->isBelow());
    EXPECT_NEAR(pointer->windowGeometry().bottom() + 1,
                lowHole.top() - 6 - 10 * TourGeometry::easeInOut(guided->pulse().value()), 1);
    // Kept 16 from the right edge.
    EXPECT_EQ(pointer->windowGeometry().right() + 1, 1280 - 16);
}

TEST_F(GuidedLayerTest, TheExitButtonAndTheStepBarCallBackAndMayDropTheLayer) {
    int instructions = 0;
    TourGuidedInput in = input(false, targetRect());
    in.onShowInstructions = [&] {
        ++instructions;
        guided.reset();  // the tour turns to its modal from inside the click
    };
    in.onExit = [&] {
        // This callback feeds the layer a new input from inside the click, which removes the bar
        // while the exit button's handler is still running.
        ++exits;
        in.showBar = false;
        guided->setInput(in);
    };
    guided->setInput(in);
    RootFixture::settle();
    TourExitButton* exit = guided->exitButton();
    EXPECT_EQ(exit->pos(), QPoint(20, 16));
    clickAt(exit->mapTo(exit->window(), exit->rect().center()));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(guided->stepBar());

    in.showBar = true;
    guided->setInput(in);
    RootFixture::settle();
    // The earlier bar was dropped by the exit click, so the button is taken from the bar built for
    // this input.
    auto* show = guided->stepBar()->findChild<QPushButton*>(QStringLiteral("tourShowInstructions"));
    clickAt(show->mapTo(show->window(), show->rect().center()));
    EXPECT_EQ(instructions, 1);
    EXPECT_FALSE(guided);
    // The widgets of the destroyed layer are looked for only after the click has returned and
    // events have run, since they may have to outlive the handler that dropped them.
    RootFixture::settle();
    EXPECT_FALSE(shell.root->findChild<TourExitButton*>());
    EXPECT_FALSE(shell.root->findChild<TourGlow*>());
}
