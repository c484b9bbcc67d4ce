// Endless animations stop while a dialog layer lies over them and go on when
// it closes: a turning arc under the save dialog repainted the page and the
// barrier over it sixty times a second while nobody could see it.

#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "support/painted_frames.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <ostream>

namespace {

struct Motion {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};
// GoogleTest finds this overload by argument lookup and prints the case's name when a check fails,
// instead of the raw bytes of the struct.
void PrintTo(const Motion& motion, std::ostream* out) { *out << motion.name; }

class MotionUnderDialogsTest : public ::testing::TestWithParam<Motion> {
protected:
    void SetUp() override {
        chat_motion::setSpeed(1);
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(new QLabel(QStringLiteral("Página"), window.get()));
        animated = GetParam().make(window.get());
        column->addWidget(animated);
        host = new DialogHost(nullptr, window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The window goes first, so its widgets are destroyed while the speed is still 1 and do
        // not live through the change to 0.
        window.reset();
        chat_motion::setSpeed(0);
    }

    // The window's updates over `ms` once what is pending has been painted.
    int framesOver(int ms, QWidget* of) {
        QTest::qWait(50);
        // Counting begins after the 50 ms wait, so the paints caused by a dialog opening or
        // closing do not spoil an expected 0.
        PaintedFrames frames(window.get(), of);
        QTest::qWait(ms);
        return frames.frames();
    }

    std::unique_ptr<QWidget> window;
    QWidget* animated = nullptr;
    DialogHost* host = nullptr;
};

TEST_P(MotionUnderDialogsTest, StillUnderADialogAndMovingAgainWhenItCloses) {
    // More than 3 frames in 300 ms is a low bar, about one every 75 ms, so a slow machine still
    // passes.
    EXPECT_GT(framesOver(300, animated), 3) << "it turns while seen";

    DialogLayer* layer = host->open(new QLabel(QStringLiteral("Guardar respaldo")));
    // The whole window is counted here, not just the animated widget, so a repaint of the page or
    // the barrier fails the check too.
    EXPECT_EQ(framesOver(500, window.get()), 0) << "nothing on screen changes under the dialog";

    layer->dismiss();
    EXPECT_GT(framesOver(300, animated), 3) << "it turns again once the dialog closed";
}

TEST_P(MotionUnderDialogsTest, MovesInsideTheTopDialogButNotUnderTheNextOne) {
    // With the page's own widget hidden, the frames counted below can come only from the one
    // inside the dialog.
    animated->hide();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QWidget* inDialog = GetParam().make(content);
    column->addWidget(inDialog);
    host->open(content);
    EXPECT_GT(framesOver(300, inDialog), 3) << "the top dialog's own animation is seen";

    host->open(new QLabel(QStringLiteral("¿Seguro?")));
    EXPECT_EQ(framesOver(500, window.get()), 0);

    // The second dialog is the one on top; dismissing it uncovers the first, whose animation must
    // resume.
    host->top()->dismiss();
    EXPECT_GT(framesOver(300, inDialog), 3);
}

TEST_P(MotionUnderDialogsTest, ShownWhileADialogIsUpItWaitsForItToClose) {
    // Hidden before the dialog opens and shown beneath it, the widget meets the cover at show time
    // instead of while already running.
    animated->hide();
    host->open(new QLabel(QStringLiteral("Guardar respaldo")));
    animated->show();
    EXPECT_EQ(framesOver(500, window.get()), 0);

    host->closeAll();
    EXPECT_GT(framesOver(300, animated), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Animations, MotionUnderDialogsTest,
    ::testing::Values(Motion{"busyIndicator", [](QWidget* parent) { return new BusyIndicator(18, parent); }},
                      Motion{"chatDots", [](QWidget* parent) { return new BouncingDots(Qt::gray, 0.3, 900, parent); }}),
    [](const ::testing::TestParamInfo<Motion>& info) { return std::string(info.param.name); });

}  // namespace
