#pragma once
// Size limits of the top-level window.

#include <QSize>

namespace platform {

class WindowSize {
public:
    static constexpr const char* kInterfaceName = "window_size";
    virtual ~WindowSize() = default;
    virtual void setMinSize(const QSize& size) = 0;
    virtual void setMaxSize(const QSize& size) = 0;
};

}  // namespace platform
