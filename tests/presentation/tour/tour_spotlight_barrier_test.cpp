/*
 * Checks an overlay barrier with a hole in it: a click inside the hole reaches the button below, a
 * click on a covered button is swallowed, and an unchanged hole causes no repaint. The fixture
 * marks one button under an id, and the hole is computed from the rectangle looked up by that id,
 * so marking and settling come before the barrier is built.
 */
#include "presentation/screens/onboarding/tour_spotlight_barrier.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/root_fixture.h"
#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/widgets/tour/tour_target.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

namespace {

class SpotlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = new QPushButton(QStringLiteral("Nuevo Producto"), shell.page());
        target->setGeometry(200, 150, 160, 44);
        other = new QPushButton(QStringLiteral("Otro"), shell.page());
        other->setGeometry(500, 400, 160, 44);
        target->show();
        other->show();
        TourTarget::mark(target, "newProduct");
        RootFixture::settle();
    }
    // Clicks through the window handle, so whatever is on top at that point receives the event, be
    // it barrier or button.
    void clickAt(QWidget* widget) {
        const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
        QTest::mouseClick(shell.root->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
        RootFixture::settle();
    }
    // Needs newProduct marked and laid out, since the looked-up rectangle is dereferenced
    // directly.
    TourSpotlightBarrier* spotlight() {
        OverlayLayer* layer = OverlayLayer::of(shell.page(), OverlayKind::OnboardingTour);
        auto* barrier = new TourSpotlightBarrier(layer);
        barrier->setGeometry(layer->rect());
        barrier->setHole(TourGeometry::holeFor(*TourTargets::rectOf("newProduct")));
        barrier->show();
        RootFixture::settle();
        return barrier;
    }

    RootFixture shell;
    QPushButton* target = nullptr;
    QPushButton* other = nullptr;
};

}  // namespace

TEST_F(SpotlightTest, OnlyTheHoleLetsClicksThrough) {
    QSignalSpy targetClicks(target, &QPushButton::clicked);
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    TourSpotlightBarrier* barrier = spotlight();
    clickAt(target);
    EXPECT_EQ(targetClicks.count(), 1);
    clickAt(other);
    EXPECT_EQ(otherClicks.count(), 0);

    // Gone, everything below is usable again.
    delete barrier;
    RootFixture::settle();
    clickAt(other);
    EXPECT_EQ(otherClicks.count(), 1);
}

TEST_F(SpotlightTest, AnIdleBarrierPaintsOnlyWhenItsHoleChanges) {
    TourSpotlightBarrier* barrier = spotlight();
    // Forces a paint now, so the count taken next is a baseline that already includes the first
    // drawing.
    barrier->repaint();
    const int painted = barrier->paintCount();
    for (int i = 0; i < 5; ++i) {
        barrier->setHole(barrier->hole());
        barrier->setColor(QColor(0, 0, 0, 140));
        RootFixture::settle();
    }
    EXPECT_EQ(barrier->paintCount(), painted);
    barrier->setHole(barrier->hole()->translated(10, 0));
    RootFixture::settle();
    EXPECT_GT(barrier->paintCount(), painted);
    // The hole is kept in window coordinates and localHole subtracts the barrier's own origin:
    // with the barrier at (0, 40), a y of 150 would become 110.
    EXPECT_EQ(barrier->localHole(), barrier->hole()->translated(-QPointF(barrier->mapTo(barrier->window(), QPoint()))));
}
