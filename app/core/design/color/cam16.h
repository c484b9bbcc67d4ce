#pragma once
// CAM16 colour appearance: hue, chroma and lightness of an sRGB colour as
// seen under the standard viewing conditions.

#include "core/design/color/viewing_conditions.h"

#include <cmath>

namespace color {

// How strongly CAM16 boosts chroma at that hue.
inline double cam16Eccentricity(double hueRadians) { return 0.25 * (std::cos(hueRadians + 2.0) + 3.8); }

struct Cam16 {
    double hue = 0;  // degrees, 0 <= hue < 360
    double chroma = 0;
    double j = 0;  // lightness

    static Cam16 fromArgb(QRgb argb, const ViewingConditions& vc = ViewingConditions::standard());
};

}  // namespace color
