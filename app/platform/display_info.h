#pragma once
// Screens: size and scale of the primary display and the one under the cursor.

#include <QRect>

namespace platform {

struct DisplayInfo {
    QRect geometry;           // logical pixels
    QRect availableGeometry;  // without panels
    double scaleFactor = 1.0;
};

class DisplayInformation {
public:
    static constexpr const char* kInterfaceName = "display_info";
    virtual ~DisplayInformation() = default;
    virtual DisplayInfo primaryDisplay() = 0;
};

}  // namespace platform
