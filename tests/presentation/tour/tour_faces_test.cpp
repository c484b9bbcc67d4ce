/*
 * Checks the tour's step labels, exit button and step bar as widgets on a real root, without the
 * state that normally chooses them. Clicks are sent to the window, so they show which widget takes
 * the input when the tour layer lies over a page.
 */
#include "presentation/overlays/overlay_layer.h"
#include "presentation/root_fixture.h"
#include "presentation/screens/onboarding/tour_exit_button.h"
#include "presentation/screens/onboarding/tour_step_bar.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

namespace {

// The two titles differ on purpose of the checks: the bar shows barTitle when there is one and
// title otherwise.
TourStepContent productContent() {
    TourStepContent content;
    content.icon = QStringLiteral("inventory_2");
    content.title = QStringLiteral("Creemos tu primer producto");
    content.barTitle = QStringLiteral("Crea tu primer producto");
    return content;
}

// Clicks through the window, not on the widget itself, so anything lying over the widget would
// take the click.
void clickAt(RootFixture& shell, QWidget* widget) {
    QTest::mouseClick(shell.root->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
    RootFixture::settle();
}

}  // namespace

TEST(TourStepLabels, OnlyTheNumberedStepsCarryANumber) {
    // Steps before and after the numbered five get an empty label, so the number shown equals the
    // step's integer value from 1 to 5.
    const std::pair<TourStep, QString> cases[] = {
        {TourStep::welcome, ""},
        {TourStep::product, "PASO 1 DE 5"},
        {TourStep::openCash, "PASO 2 DE 5"},
        {TourStep::shifts, "PASO 3 DE 5"},
        {TourStep::sale, "PASO 4 DE 5"},
        {TourStep::closure, "PASO 5 DE 5"},
        {TourStep::done, ""},
    };
    for (const auto& [step, label] : cases) EXPECT_EQ(tourStepLabel(step), label) << int(step);
}

TEST(TourFaces, WithoutASpotlightOnlyTheExitButtonAndTheStepBarTakeInput) {
    RootFixture shell;
    // A control of the page beneath the tour layer, placed clear of the exit button at the top
    // left.
    auto* pageButton = new QPushButton(QStringLiteral("Cobrar"), shell.page());
    pageButton->setGeometry(300, 300, 160, 44);
    pageButton->show();
    OverlayLayer* layer = OverlayLayer::of(shell.page(), OverlayKind::OnboardingTour);
    int exits = 0, instructions = 0;
    auto* exit = new TourExitButton([&] { ++exits; }, true, layer);
    exit->move(20, 16);
    exit->show();
    auto* bar = new TourStepBar(
        TourStep::product, productContent(), [&] { ++instructions; }, layer);
    bar->show();
    RootFixture::settle();

    QSignalSpy pageClicks(pageButton, &QPushButton::clicked);
    clickAt(shell, pageButton);
    EXPECT_EQ(pageClicks.count(), 1);
    clickAt(shell, exit);
    EXPECT_EQ(exits, 1);
    clickAt(shell, bar->findChild<QPushButton*>("tourShowInstructions"));
    EXPECT_EQ(instructions, 1);
    // Still the one click from before: the exit button and the bar kept theirs and passed nothing
    // down to the page.
    EXPECT_EQ(pageClicks.count(), 1);
}

TEST(TourFaces, TheStepBarNamesTheStepAndSitsAtTheBottom) {
    RootFixture shell;
    OverlayLayer* layer = OverlayLayer::of(shell.page(), OverlayKind::OnboardingTour);
    auto* bar = new TourStepBar(TourStep::product, productContent(), {}, layer);
    bar->show();
    RootFixture::settle();
    EXPECT_EQ(bar->stepText(), QString::fromUtf8("TUTORIAL · PASO 1 DE 5"));
    EXPECT_EQ(bar->titleText(), "Crea tu primer producto");
    EXPECT_EQ(bar->width(), 760);
    shell.root->resize(700, 600);
    RootFixture::settle();
    // The bar is at most 760 wide and leaves 16 on both sides of a narrow window: 700 - 32 = 668.
    EXPECT_EQ(bar->width(), 668);
    EXPECT_EQ(bar->x(), 16);  // centred

    TourStepContent noBarTitle = productContent();
    // Without a bar title the bar falls back to the step's title.
    noBarTitle.barTitle.reset();
    TourStepBar fallback(TourStep::sale, noBarTitle, {});
    EXPECT_EQ(fallback.titleText(), "Creemos tu primer producto");
    EXPECT_EQ(fallback.stepText(), QString::fromUtf8("TUTORIAL · PASO 4 DE 5"));
}
