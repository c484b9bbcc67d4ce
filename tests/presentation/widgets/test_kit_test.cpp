// The offscreen test kit itself: animations move only with manual time, and
// clicks and keys reach what a person's would.

#include "core/manual_timers.h"
#include "presentation/overlays/dialog_host.h"
#include "support/drive_task.h"
#include "support/manual_animations.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Events are settled before any time is advanced, so an animation still driven by the real clock
// would have a chance to move and be caught.
TEST(ManualAnimations, AnAnimationMovesOnlyWithManualTimeAndEndsOnIt) {
    ManualTimers timers;
    test_support::ManualAnimations animations{timers};
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(320);
    bool finished = false;
    QObject::connect(&animation, &QVariantAnimation::finished, [&] { finished = true; });
    animation.start();
    test_support::settle();
    EXPECT_EQ(animation.currentTime(), 0) << "no manual time has passed";

    struct Step {
        std::chrono::milliseconds span;
        int at;  // the animation's time afterwards
    };
    // The spans add up: 160, then 160 + 96 = 256, then 456, which is past the duration of 320 and
    // so stops at 320.
    for (const Step step : {Step{160ms, 160}, Step{96ms, 256}, Step{200ms, 320}}) {
        test_support::advance(timers, step.span);
        EXPECT_EQ(animation.currentTime(), step.at) << step.span.count();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
}

// The members are built before the constructor's body runs. The layout then makes the window the
// parent of the field and the button, so the window deletes both.
class ScreenDriverTest : public ::testing::Test {
protected:
    ScreenDriverTest() {
        window->resize(300, 200);
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(field);
        column->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window->show();
        test_support::settle();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("Guardar"));
    int clicks = 0;
};

// The same button is clicked bare and then covered; the count staying at 1 shows that the click
// goes by position and not straight to the widget passed in.
TEST_F(ScreenDriverTest, AClickReachesWhatLiesOnTopAtThatPoint) {
    test_support::click(test_support::withText<QPushButton>(window.get(), QStringLiteral("Guardar")));
    EXPECT_EQ(clicks, 1);

    // A layer over the button takes the click, as it does the mouse's.
    auto* cover = new QWidget(window.get());
    // The cover is in no layout, so it keeps this geometry, and as the youngest sibling it is
    // stacked above the button.
    cover->setGeometry(window->rect());
    cover->show();
    test_support::settle();
    test_support::click(button);
    EXPECT_EQ(clicks, 1);

    button->hide();
    EXPECT_EQ(test_support::withText<QPushButton>(window.get(), QStringLiteral("Guardar")), nullptr)
        << "a hidden control is not found by its text";
}

TEST_F(ScreenDriverTest, TypedTextAndScansGoToTheFocusedField) {
    QStringList entered;
    // A scan ends with Return, which is what fires this. Clearing the field here keeps the second
    // code from being appended to the first.
    QObject::connect(field, &QLineEdit::returnPressed, [&] {
        entered << field->text();
        field->clear();
    });
    test_support::click(field);
    test_support::typeInto(window.get(), QStringLiteral("Piña 2,5"));
    EXPECT_EQ(field->text(), QStringLiteral("Piña 2,5"));
    // Typed text brings no Return, so the handler has not cleared it; left there, it would run
    // into the first scan.
    field->clear();
    test_support::scan(window.get(), QStringLiteral("7441000123"));
    test_support::scan(window.get(), QStringLiteral("7441000124"));
    EXPECT_EQ(entered, (QStringList{QStringLiteral("7441000123"), QStringLiteral("7441000124")}));
}

TEST(CloseStartupDialogs, TopFirstByTheirOwnButtonsUpToOneWithoutAny) {
    ManualTimers timers;
    test_support::ManualAnimations animations{timers};
    QWidget window;
    window.resize(600, 400);
    auto* host = new DialogHost(nullptr, &window);
    window.show();
    test_support::settle();
    QStringList closed;
    // Builds a dialog with a text field and, unless the label is empty, a button that closes it.
    // The layer is the connection's context, so the connection goes when the layer does.
    auto open = [&](const QString& label) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addWidget(new QLineEdit(content));
        if (label.isEmpty()) return host->open(content);
        auto* button = new QPushButton(label, content);
        column->addWidget(button);
        DialogLayer* layer = host->open(content);
        QObject::connect(button, &QPushButton::clicked, layer, [&closed, layer, label] {
            closed << label;
            layer->dismiss();
        });
        return layer;
    };
    // Opened from the bottom up: the one without a button lies lowest, so closing from the top
    // takes Cerrar, then Cancelar, and stops there with a count of 2.
    open({});
    open(QStringLiteral("Cancelar"));
    open(QStringLiteral("Cerrar"));
    EXPECT_EQ(test_support::closeStartupDialogs(&window, timers), 2);
    EXPECT_EQ(closed, (QStringList{QStringLiteral("Cerrar"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(host->count(), 1) << "the one without a close control stays";
}

}  // namespace
