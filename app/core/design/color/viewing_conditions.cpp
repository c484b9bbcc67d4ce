/*
 * Works out the constants CAM16 needs for one set of surroundings. The steps build on each other:
 * adaptation to the white point, then to the luminance, then the background factors, and last the
 * response of white itself, which uses all of these. The standard conditions are computed once and
 * shared.
 */
#include "core/design/color/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace color {

const Mat3 kXyzToCam16Rgb = {
    {{0.401288, 0.650173, -0.051461}, {-0.250268, 1.204414, 0.045854}, {-0.002079, 0.048952, 0.953127}}};

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountingIlluminant) {
    // A black background would make the model divide by zero.
    backgroundLstar = std::max(0.1, backgroundLstar);
    const Vec3 white = multiply(whitePoint, kXyzToCam16Rgb);

    ViewingConditions vc;
    const double f = 0.8 + surround / 10.0;
    // An average surround of 2 gives f = 1.0 and so the upper end, c = 0.69.
    vc.c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant ? 1.0 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    vc.nc = f;
    // At d = 1 white is scaled to 100 in each channel; at d = 0 the factor is 1 and nothing
    // adapts.
    for (int i = 0; i < 3; ++i) vc.rgbD[i] = d * (100.0 / white[i]) + 1.0 - d;

    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.fLRoot = std::pow(vc.fl, 0.25);
    vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;

    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * white[i] / 100.0, 0.42);
        adapted[i] = 400.0 * factor / (factor + 27.13);
    }
    vc.aw = (2.0 * adapted[0] + adapted[1] + 0.05 * adapted[2]) * vc.nbb;
    return vc;
}

const ViewingConditions& ViewingConditions::standard() {
    // The luminance comes to about 11.7, since L* 50 has a Y of about 18.4.
    static const ViewingConditions conditions =
        make(kWhitePointD65, (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

}  // namespace color
