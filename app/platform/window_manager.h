#pragma once
// Control of the program's top-level window.

#include <QColor>
#include <QSize>
#include <QString>

namespace platform {

enum class TitleBarStyle {
    normal,
    // The start-up window has no title bar. Elsewhere the window buttons stay
    // visible over the content; on Linux the closest form is a frameless window.
    hidden,
};

class WindowManager {
public:
    static constexpr const char* kInterfaceName = "window_manager";
    virtual ~WindowManager() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual void setTitleBarStyle(TitleBarStyle style) = 0;
    virtual void setSize(const QSize& size) = 0;
    virtual void setMinimumSize(const QSize& size) = 0;
    virtual void setResizable(bool resizable) = 0;
    virtual bool isResizable() = 0;
    // A transparent colour shows whatever the content does not paint; it
    // takes full effect when set before the window is first shown.
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    virtual void center() = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    // Fills the screen's work area, also where no window manager does it.
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual bool isMaximized() = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isFullScreen() = 0;
    // Brings a minimised window back.
    virtual void restore() = 0;
    virtual bool isMinimized() = 0;
    virtual void close() = 0;
};

}  // namespace platform
