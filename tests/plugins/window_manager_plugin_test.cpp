// The window manager plugin over a plain top-level QWidget, as the host
// window is, on the offscreen platform (no window manager there either).

#include "platform/plugin_registry.h"
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>

// Declared here with C linkage so the tests can call the plugin's entry point directly; the name
// must match the definition exactly or the link fails.
extern "C" void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

using platform::TitleBarStyle;

// Registers the plugin on a new widget and shows it, centred at 600 x 350, through the manager
// under test. Each test or table case builds its own, so flags and window states never leak from
// one into the next. The window is declared before the registry because the registry takes its
// address, and members are destroyed in reverse order, so the window goes last.
struct ShownWindow {
    ShownWindow() : registry(&window) {
        platform::PluginRegistrar registrar{"WindowManagerPlugin", &registry};
        WindowManagerPluginRegisterWithRegistrar(&registrar);
        // The registration call above is what puts the manager in the registry, so the lookup has
        // to come after it.
        manager = registry.get<platform::WindowManager>();
        manager->setSize(QSize(600, 350));
        manager->center();
        manager->show();
        // An EXPECT and not an ASSERT: a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QRect workArea() const { return window.screen()->availableGeometry(); }

    QWidget window;
    platform::PluginRegistry registry;
    std::shared_ptr<platform::WindowManager> manager;
};

}  // namespace

// Qt hides a top-level widget when its window flags are set, so the manager has to show it again
// and keep its place. Each case changes the flags on a fresh window, then checks the flag, the
// visibility and the geometry.
TEST(WindowManagerPlugin, FlagChangesKeepTheWindowShownWhereItWas) {
    using Manager = platform::WindowManager;
    const struct Case {
        const char* what;
        std::function<void(Manager&)> act;
        std::function<bool(Qt::WindowFlags)> holds;
    } cases[] = {
        {"hidden title bar is frameless", [](Manager& m) { m.setTitleBarStyle(TitleBarStyle::hidden); },
         [](Qt::WindowFlags f) { return f.testFlag(Qt::FramelessWindowHint); }},
        {"normal title bar again",
         [](Manager& m) {
             // Hidden first, so that the change to normal has a frameless flag to take away; on a
             // fresh window the check would pass even if nothing happened.
             m.setTitleBarStyle(TitleBarStyle::hidden);
             m.setTitleBarStyle(TitleBarStyle::normal);
         },
         [](Qt::WindowFlags f) { return !f.testFlag(Qt::FramelessWindowHint); }},
        {"left out of the taskbar", [](Manager& m) { m.setSkipTaskbar(true); },
         [](Qt::WindowFlags f) { return (f & Qt::WindowType_Mask) == Qt::Tool; }},
        {"back in the taskbar, frameless kept",
         [](Manager& m) {
             // Frameless goes on before the taskbar round trip, which rewrites the window type and
             // could drop the other flags with it.
             m.setTitleBarStyle(TitleBarStyle::hidden);
             m.setSkipTaskbar(true);
             m.setSkipTaskbar(false);
         },
         [](Qt::WindowFlags f) {
             // Compared under the mask because Qt's window types share bits: Qt::Tool contains the
             // bit of Qt::Window, so a plain flag test would accept both.
             return (f & Qt::WindowType_Mask) == Qt::Window && f.testFlag(Qt::FramelessWindowHint);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow w;
        const QRect before = w.window.geometry();
        c.act(*w.manager);
        EXPECT_TRUE(c.holds(w.window.windowFlags()));
        EXPECT_TRUE(w.window.isVisible());
        EXPECT_EQ(w.window.geometry(), before);
    }
}

TEST(WindowManagerPlugin, AFlagChangeLeavesTheFocusedWindowActiveWithItsFocus) {
    const std::function<void(platform::WindowManager&)> changes[] = {
        [](platform::WindowManager& m) { m.setTitleBarStyle(TitleBarStyle::hidden); },
        [](platform::WindowManager& m) { m.setSkipTaskbar(true); },
    };
    for (const auto& change : changes) {
        ShownWindow w;
        auto* field = new QLineEdit(&w.window);
        field->show();
        w.window.activateWindow();
        // Must hold before the change, or the checks after it would say nothing about focus being
        // kept.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        field->setFocus();
        change(*w.manager);
        // Lets the events queued by hiding and showing the window arrive before the focus is read.
        QCoreApplication::processEvents();
        // The keys keep coming to the same native window: Qt must still know
        // it as the active one, or nothing in it has the focus.
        EXPECT_EQ(QApplication::activeWindow(), &w.window);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

TEST(WindowManagerPlugin, MaximizeFillsTheWorkAreaAndUnmaximizeGivesTheStartSizeBack) {
    ShownWindow w;
    const QRect start = w.window.geometry();
    w.manager->setTitleBarStyle(TitleBarStyle::hidden);
    w.manager->setTitleBarStyle(TitleBarStyle::normal);  // a re-shown window maximises too
    w.manager->maximize();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.manager->isMaximized());
    // The frame is compared with the work area, since the title bar takes part of it; the restored
    // size below is compared without the frame.
    EXPECT_EQ(w.window.frameGeometry(), w.workArea());

    w.manager->unmaximize();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.manager->isMaximized());
    EXPECT_EQ(w.window.geometry(), start);
}

TEST(WindowManagerPlugin, LeavesFullScreenAndMinimisedStates) {
    ShownWindow w;
    // The state is set on the widget itself, behind the manager's back, so the manager has to read
    // it from the window and not from its own earlier calls.
    w.window.showFullScreen();
    ASSERT_TRUE(w.manager->isFullScreen());
    w.manager->setFullScreen(false);
    EXPECT_FALSE(w.manager->isFullScreen());

    w.window.showMinimized();
    ASSERT_TRUE(w.manager->isMinimized());
    w.manager->restore();
    EXPECT_FALSE(w.manager->isMinimized());
    EXPECT_TRUE(w.window.isVisible());
}

TEST(WindowManagerPlugin, AFixedWindowGetsItsLimitsBackWhenResizableAgain) {
    ShownWindow w;
    w.manager->setMinimumSize(QSize(300, 200));
    // Fixing the size pins both limits to the current 600 x 350. The minimum set while fixed must
    // not show until the window is resizable again, and then 400 x 300 applies, not the earlier
    // 300 x 200.
    w.manager->setResizable(false);
    EXPECT_FALSE(w.manager->isResizable());
    EXPECT_EQ(w.window.minimumSize(), QSize(600, 350));
    EXPECT_EQ(w.window.maximumSize(), QSize(600, 350));
    w.manager->setMinimumSize(QSize(400, 300));  // kept for later

    w.manager->setResizable(true);
    EXPECT_TRUE(w.manager->isResizable());
    EXPECT_EQ(w.window.minimumSize(), QSize(400, 300));
    // QWIDGETSIZE_MAX is Qt's default maximum, which means no limit.
    EXPECT_EQ(w.window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(WindowManagerPlugin, ATransparentBackgroundLeavesTheContentsColoursAlone) {
    ShownWindow w;
    auto* content = new QWidget(&w.window);
    // Covers the left half of the 600 x 350 window: the pixel read at x = 100 falls on this child,
    // the one at x = 500 on the bare window.
    content->setGeometry(0, 0, 300, 350);
    content->setAutoFillBackground(true);
    // Read before the background changes, because a child widget inherits its palette from its
    // parent and could take on the transparent colour.
    const QColor contentColour = content->palette().color(QPalette::Window);
    content->show();

    w.manager->setBackgroundColor(QColor(0, 0, 0, 0));
    const QImage frame = w.window.grab().toImage();
    EXPECT_EQ(content->palette().color(QPalette::Window), contentColour);
    EXPECT_EQ(frame.pixelColor(100, 100).rgb(), contentColour.rgb());
    EXPECT_EQ(frame.pixelColor(500, 100).alpha(), 0);
}
