#pragma once
// Control of the program's top-level window.

#include <QSize>
#include <QString>

namespace platform {

class WindowManager {
public:
    static constexpr const char* kInterfaceName = "window_manager";
    virtual ~WindowManager() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual void setSize(const QSize& size) = 0;
    virtual void setMinimumSize(const QSize& size) = 0;
    virtual void center() = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void maximize() = 0;
    virtual bool isMaximized() = 0;
    virtual void close() = 0;
};

}  // namespace platform
