#pragma once
// The surroundings under which CAM16 judges a colour. Every colour of the
// application is judged under the standard ones: D65 white, a mid-grey
// background (L* 50) and an average surround.

#include "core/design/color/color_math.h"

namespace color {

struct ViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    Vec3 rgbD{};
    double fl = 0;
    double fLRoot = 0;
    double z = 0;

    static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                  double surround, bool discountingIlluminant);
    static const ViewingConditions& standard();
};

// XYZ to the cone responses of CAM16.
extern const Mat3 kXyzToCam16Rgb;

}  // namespace color
