#pragma once
// The desktop's light-or-dark choice for applications, which the "system"
// theme mode follows.

#include "platform/change_listeners.h"

#include <functional>

namespace platform {

class SystemAppearance {
public:
    static constexpr const char* kInterfaceName = "system_appearance";
    virtual ~SystemAppearance() = default;
    // True when the desktop asks for dark applications; false for light or
    // when it does not say.
    virtual bool isDark() const = 0;
    // `onChange` runs on the UI thread after each change of the choice, for
    // as long as the subscription is kept.
    virtual Subscription subscribe(std::function<void()> onChange) = 0;
};

}  // namespace platform
