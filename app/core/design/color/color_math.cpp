/*
 * Converts between 8-bit sRGB, linear RGB, XYZ and L*. Each channel is linearized and the matrix
 * product gives XYZ, whose Y alone determines lightness; the way back ends in rounding and
 * clamping. A colour outside the gamut is therefore clipped channel by channel without any signal
 * to the caller. Alpha is ignored on the way in and comes out opaque.
 */
#include "core/design/color/color_math.h"

#include <algorithm>
#include <cmath>

namespace color {

// The middle row holds the luminance weights. They sum to 1, so white has Y = 100; kYFromLinrgb in
// hct_solver.cpp repeats them and must stay equal.
const Mat3 kSrgbToXyz = {
    {{0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}}};

const Mat3 kXyzToSrgb = {{{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                          {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                          {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}}};

const Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

namespace {

// CIE L* companding; the two constants are exact fractions of the standard.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// The cube root and the straight line meet at kEpsilon, where both give 6/29, so the curve has no
// jump.
double labF(double t) { return t > kEpsilon ? std::pow(t, 1.0 / 3.0) : (kKappa * t + 16.0) / 116.0; }

double labInvf(double ft) {
    const double ft3 = ft * ft * ft;
    // Comparing the cube puts the switch at the same point as in labF, so the two functions undo
    // each other.
    return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

}  // namespace

double sanitizeDegrees(double degrees) {
    // std::fmod keeps the sign of its argument: 390 becomes 30, but -30 stays -30 and needs the
    // turn added below.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double linearized(int channel) {
    const double normalized = channel / 255.0;
    // Channel 10 (0.0392) is still on the straight part and gives about 0.30; channel 11 (0.0431)
    // takes the power curve.
    if (normalized <= 0.040449936) return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedExact(double linear) {
    const double normalized = linear / 100.0;
    const double encoded =
        normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear) {
    // std::round matches round-half-up here: only non-negative halves survive the clamp.
    return std::clamp(int(std::round(delinearizedExact(linear))), 0, 255);
}

Vec3 xyzFromArgb(QRgb argb) {
    return multiply({linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))}, kSrgbToXyz);
}

QRgb argbFromLinrgb(const Vec3& linrgb) {
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

QRgb argbFromXyz(double x, double y, double z) { return argbFromLinrgb(multiply({x, y, z}, kXyzToSrgb)); }

// Tone 50 gives a Y of about 18.4, not 50.
double yFromLstar(double lstar) { return 100.0 * labInvf((lstar + 16.0) / 116.0); }

double lstarFromY(double y) { return labF(y / 100.0) * 116.0 - 16.0; }

double lstarFromArgb(QRgb argb) { return lstarFromY(xyzFromArgb(argb)[1]); }

QRgb argbFromLstar(double lstar) {
    // Y can serve as the linear channel value because the luminance weights sum to 1, so equal
    // channels have exactly that luminance.
    const int channel = delinearized(yFromLstar(lstar));
    return argbFromRgb(channel, channel, channel);
}

}  // namespace color
