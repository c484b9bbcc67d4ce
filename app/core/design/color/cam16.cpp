/*
 * Runs the CAM16 model forwards, from sRGB through XYZ and compressed cone responses to hue,
 * chroma and lightness. The solver in hct_solver.cpp inverts the same equations, so the constants
 * in both places must agree.
 */
#include "core/design/color/cam16.h"

#include <algorithm>
#include <cmath>

namespace color {

Cam16 Cam16::fromArgb(QRgb argb, const ViewingConditions& vc) {
    const Vec3 cone = multiply(xyzFromArgb(argb), kXyzToCam16Rgb);
    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double discounted = vc.rgbD[i] * cone[i];
        const double factor = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
        // The power is taken of the magnitude and the sign put back afterwards, because std::pow
        // gives NaN for a negative base with a fractional exponent.
        adapted[i] = signum(discounted) * 400.0 * factor / (factor + 27.13);
    }
    const auto [rA, gA, bA] = adapted;
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    double hue = toDegrees(std::atan2(b, a));
    // std::atan2 returns -180 to 180 degrees, so -30 becomes 330.
    if (hue < 0)
        hue += 360.0;
    else if (hue >= 360.0)
        hue -= 360.0;

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    // Hue 10 is passed on as 370; the cosine repeats every full turn, so only rounding can differ.
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double p1 = (50000.0 / 13.0) * cam16Eccentricity(toRadians(huePrime)) * vc.nc * vc.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return Cam16{hue, alpha * std::sqrt(j / 100.0), j};
}

}  // namespace color
