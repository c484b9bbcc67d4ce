/*
 * Feeds a modal tour card a step, a mode and content, then checks the view, side panel and
 * callbacks that result. A local shell puts the modal in a real root window and drives its fades
 * from a manually advanced clock, so no test waits on real time for them. Text and named buttons
 * are looked up inside the current view, while clicks travel through the window as a user's would.
 * The last test needs no window and checks the gradient function by itself.
 */
#include "presentation/screens/onboarding/tour_modal.h"
#include "core/design/design.h"
#include "core/manual_timers.h"
#include "presentation/root_fixture.h"
#include "presentation/screens/onboarding/tour_exit_button.h"
#include "presentation/screens/onboarding/tour_gradient.h"
#include "presentation/screens/onboarding/tour_modal_side_panel.h"
#include "presentation/screens/onboarding/tour_progress_dots.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

TourStepContent sampleContent() {
    TourStepContent content;
    content.icon = QStringLiteral("inventory_2");
    content.sideTitle = QStringLiteral("Tu primer producto");
    content.title = QStringLiteral("Creemos tu primer producto");
    content.body = QStringLiteral("Todo lo que vendes vive en Productos.");
    content.items = {QStringLiteral("Ve a Productos."), QStringLiteral("Escribe el nombre y el precio."),
                     QStringLiteral("Toca Guardar.")};
    content.itemsTitle = QStringLiteral("Cómo hacerlo");
    content.buttonLabel = QStringLiteral("Hagámoslo");
    return content;
}

// Holds one modal and counts its callbacks. The input lambdas capture this, so a shell must stay
// where it was built and outlive the clicks sent to it.
struct ModalShell {
    ModalShell() {
        modal = new TourModal(timers, &shell.root->overlay(OverlayKind::OnboardingTour));
        modal->show();
        RootFixture::settle();
    }
    // Replaces the whole input and runs its fade to the end, so what follows sees a finished view.
    // The counters are not reset and keep adding up across calls.
    void set(TourStep step, TourModalMode mode, TourStepContent content = sampleContent()) {
        TourModalInput in;
        in.step = step;
        in.content = std::move(content);
        in.mode = mode;
        in.onPrimary = [this] { ++primary; };
        in.onExit = [this] { ++exits; };
        in.onContinue = [this] { ++continues; };
        in.onSkip = [this] { ++skips; };
        modal->setInput(in);
        settle();
    }
    void settle() {
        timers.advance(1000ms);  // every fade over
        RootFixture::settle();
    }
    // Searching the current view keeps labels of a view that is fading out from matching. A
    // missing label gives a null QString, which compares equal to "", so an expected "" means
    // absent or blank.
    QString text(const char* name) const {
        auto* label = modal->currentView()->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }
    // The event goes to the window's handle at the widget's centre, leaving Qt to pick the
    // receiver by position; a covered widget therefore gets nothing. Fades stay unfinished because
    // the manual clock does not move here.
    void click(QWidget* widget) {
        QTest::mouseClick(shell.root->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
        RootFixture::settle();
    }
    QPushButton* button(const char* name) const {
        return modal->currentView()->findChild<QPushButton*>(QLatin1String(name));
    }

    RootFixture shell;
    ManualTimers timers;
    TourModal* modal = nullptr;
    int primary = 0, exits = 0, continues = 0, skips = 0;
};

}  // namespace

// One shell runs through the rows, so each input after the first replaces a live view. The first
// four rows share a view name, which makes the count of 1 below fail if a replaced copy lingers.
TEST(TourModal, ShowsTheViewOfItsModeAndTheExitButtonOnlyOnNumberedInstructions) {
    const struct {
        TourStep step;
        TourModalMode mode;
        const char* view;
        bool exit;
        QString stepLabel;
    } cases[] = {
        {TourStep::welcome, TourModalMode::normal, "tourContentView", true, ""},
        {TourStep::product, TourModalMode::normal, "tourContentView", true, "PASO 1 DE 5"},
        {TourStep::closure, TourModalMode::normal, "tourContentView", true, "PASO 5 DE 5"},
        {TourStep::done, TourModalMode::normal, "tourContentView", false, ""},
        {TourStep::sale, TourModalMode::celebrating, "tourCelebrationView", false, ""},
        {TourStep::openCash, TourModalMode::confirmSkip, "tourSkipView", false, ""},
    };
    ModalShell s;
    for (const auto& c : cases) {
        s.set(c.step, c.mode);
        SCOPED_TRACE(int(c.step) * 10 + int(c.mode));
        EXPECT_EQ(s.modal->currentView()->objectName(), c.view);
        EXPECT_EQ(bool(s.modal->exitButton()), c.exit);
        EXPECT_EQ(s.text("tourStepLabel"), c.stepLabel);
        // The old view is gone once the cross-fade is over.
        EXPECT_EQ(s.modal->findChildren<QWidget*>(QLatin1String(c.view)).size(), 1);
    }
}

TEST(TourModal, TheCelebrationNamesTheLastStep) {
    ModalShell s;
    s.set(TourStep::closure, TourModalMode::celebrating);
    EXPECT_EQ(s.text("tourCelebrationTitle"), "¡Muy bien!");
    EXPECT_EQ(s.text("tourCelebrationText"), "Completaste el último paso.");
    EXPECT_FALSE(s.modal->currentView()->findChild<QPushButton*>());
    // The sample content still carries its own side title and icon; celebrating must put these in
    // their place.
    EXPECT_EQ(s.modal->sidePanel()->title(), "¡Listo!");
    EXPECT_EQ(s.modal->sidePanel()->iconName(), "check_circle");
    s.set(TourStep::sale, TourModalMode::celebrating);
    EXPECT_EQ(s.text("tourCelebrationText"), "Paso completado. Vamos con el siguiente…");
}

TEST(TourModal, TheContentListsItsItemsNumberedOrCheckedOnWelcome) {
    ModalShell s;
    s.set(TourStep::product, TourModalMode::normal);
    EXPECT_EQ(s.text("tourTitle"), "Creemos tu primer producto");
    EXPECT_EQ(s.text("tourItemsTitle"), "Cómo hacerlo");
    QStringList badges;
    for (auto* badge : s.modal->currentView()->findChildren<QLabel*>(QStringLiteral("tourItemBadge")))
        badges << badge->text();
    EXPECT_EQ(badges, QStringList({"1", "2", "3"}));
    EXPECT_EQ(s.button("tourPrimaryButton")->text(), "Hagámoslo");
    EXPECT_EQ(s.modal->sidePanel()->title(), "Tu primer producto");

    s.set(TourStep::welcome, TourModalMode::normal);
    // sampleContent sets an items title here too, so its absence comes from the step and not from
    // the input.
    EXPECT_EQ(s.text("tourItemsTitle"), "");
    const auto welcomeBadges = s.modal->currentView()->findChildren<QLabel*>(QStringLiteral("tourItemBadge"));
    // Stops the test on a wrong count, since the loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(welcomeBadges.size(), 3);
    for (auto* badge : welcomeBadges) {
        EXPECT_TRUE(badge->text().isEmpty());
        EXPECT_FALSE(badge->pixmap().isNull());  // the check
    }
}

TEST(TourModal, ItsButtonsAnswerThroughTheCallbacksAndTheBackdropTakesClicks) {
    ModalShell s;
    auto* below = new QPushButton(QStringLiteral("Cobrar"), s.shell.page());
    below->setGeometry(5, 5, 60, 30);  // outside the card, under the backdrop
    below->show();
    s.modal->raise();
    RootFixture::settle();
    QSignalSpy belowClicks(below, &QPushButton::clicked);

    s.set(TourStep::product, TourModalMode::normal);
    s.click(below);
    EXPECT_EQ(belowClicks.count(), 0);
    s.click(s.button("tourPrimaryButton"));
    EXPECT_EQ(s.primary, 1);
    s.click(s.modal->exitButton());
    EXPECT_EQ(s.exits, 1);
    s.set(TourStep::product, TourModalMode::confirmSkip);
    s.click(s.button("tourContinueButton"));
    EXPECT_EQ(s.continues, 1);
    s.click(s.button("tourSkipButton"));
    EXPECT_EQ(s.skips, 1);
    EXPECT_EQ(s.button("tourContinueButton")->height(), s.button("tourSkipButton")->height());
}

// The exit callback swaps the input while the click on the exit button is still being delivered,
// so the modal has to cope with setInput being called from inside its own button's handler.
TEST(TourModal, ACallbackMayChangeTheModeWhileItsButtonIsPressed) {
    ModalShell s;
    s.set(TourStep::product, TourModalMode::normal);
    TourModalInput in;
    in.step = TourStep::product;
    in.content = sampleContent();
    // Captures in by reference and copies it at click time, when its callbacks are already filled
    // in. That is why in must stay alive until the last click.
    in.onExit = [&] {
        TourModalInput confirm = in;
        confirm.mode = TourModalMode::confirmSkip;
        s.modal->setInput(confirm);
    };
    s.modal->setInput(in);
    s.click(s.modal->exitButton());
    // Cross-fading: both views are there until the fade is over.
    EXPECT_EQ(s.modal->currentView()->objectName(), "tourSkipView");
    EXPECT_FALSE(s.modal->exitButton());
    s.settle();
    EXPECT_FALSE(s.modal->findChild<QWidget*>(QStringLiteral("tourContentView")));
    EXPECT_EQ(s.modal->currentView()->geometry().topLeft(), QPoint(0, 0));
}

TEST(TourModal, TheCardKeepsItsSizeRulesAndHasASidePanelFromA1024PxWindow) {
    ModalShell s;
    s.set(TourStep::sale, TourModalMode::normal);
    // The card takes 62.5% of the width and 60% of the height, cut down to whole pixels: 1024 x
    // 768 gives 640 and 460.8, hence 460. The panel is present at 1024 and absent at 1000.
    const struct {
        QSize window;
        QSize card;
        bool side;
    } cases[] = {
        {{1440, 900}, {900, 540}, true},  {{1280, 800}, {800, 480}, true}, {{1024, 768}, {640, 460}, true},
        {{1000, 700}, {625, 420}, false}, {{600, 400}, {375, 240}, false},
    };
    for (const auto& c : cases) {
        s.shell.root->resize(c.window);
        RootFixture::settle();
        SCOPED_TRACE(c.window.width());
        // No new input is set after the resize, so the modal has to follow the root by itself.
        EXPECT_EQ(s.modal->geometry(), s.shell.root->rect());
        EXPECT_EQ(s.modal->card()->size(), c.card);
        EXPECT_EQ(s.modal->card()->geometry().center(), s.modal->rect().center());
        EXPECT_EQ(bool(s.modal->sidePanel()), c.side);
        if (c.side) {
            EXPECT_EQ(s.modal->sidePanel()->width(), Design::iw(280));
        }
    }
}

TEST(TourModal, TheSidePanelTakesTheStepsGradientAndDots) {
    ModalShell s;
    s.set(TourStep::openCash, TourModalMode::normal);
    EXPECT_EQ(s.modal->sidePanel()->gradient(), tourGradient(TourStep::openCash, TourModalMode::normal));
    const auto dots = s.modal->sidePanel()->dots().dots();
    ASSERT_EQ(dots.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // openCash sits at index 2: that dot is 16 wide against 10 for the rest, and dots 0 to 2
        // are opaque while 3 to 6 drop to 0.38.
        EXPECT_NEAR(dots[size_t(i)].rect.width(), i == 2 ? Design::w(16) : Design::w(10), 1e-6) << i;
        EXPECT_NEAR(dots[size_t(i)].rect.height(), Design::w(10), 1e-6);
        EXPECT_NEAR(dots[size_t(i)].opacity, i <= 2 ? 1.0 : 0.38, 1e-6) << i;
    }
}

// Celebrating overrides the step's own colours: closure starts at 0x651FFF normally and at
// 0x00C853 when celebrating. Asking to confirm a skip does not, as the product row shows.
TEST(TourGradients, OnePerStepAndGreenWhenCelebratingOrDone) {
    const struct {
        TourStep step;
        TourModalMode mode;
        QRgb from, to;
    } cases[] = {
        {TourStep::welcome, TourModalMode::normal, 0x7C4DFF, 0x536DFE},
        {TourStep::product, TourModalMode::confirmSkip, 0x7C4DFF, 0xE040FB},
        {TourStep::openCash, TourModalMode::normal, 0x2979FF, 0x7C4DFF},
        {TourStep::shifts, TourModalMode::normal, 0xFF6D00, 0xFF4081},
        {TourStep::sale, TourModalMode::normal, 0x00C853, 0x00B0FF},
        {TourStep::closure, TourModalMode::normal, 0x651FFF, 0x00B0FF},
        {TourStep::closure, TourModalMode::celebrating, 0x00C853, 0x00BFA5},
        {TourStep::done, TourModalMode::normal, 0x00C853, 0x00BFA5},
    };
    for (const auto& c : cases) {
        const TourGradient g = tourGradient(c.step, c.mode);
        // rgb() carries alpha in its top byte, 0xFF for an opaque colour; the mask drops it so
        // that 0xFF7C4DFF matches the table's 0x7C4DFF.
        EXPECT_EQ(g.from.rgb() & 0xFFFFFF, c.from) << int(c.step);
        EXPECT_EQ(g.to.rgb() & 0xFFFFFF, c.to) << int(c.step);
    }
}
