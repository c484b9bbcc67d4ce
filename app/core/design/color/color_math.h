#pragma once
// sRGB, CIE XYZ and CIE L* conversions shared by the HCT colour space and the
// contrast rules. Linear RGB and Y are on a 0..100 scale, as the colour
// appearance model expects.

#include <QRgb>

#include <array>

namespace color {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

inline Vec3 multiply(const Vec3& v, const Mat3& m) {
    return {v[0] * m[0][0] + v[1] * m[0][1] + v[2] * m[0][2], v[0] * m[1][0] + v[1] * m[1][1] + v[2] * m[1][2],
            v[0] * m[2][0] + v[1] * m[2][1] + v[2] * m[2][2]};
}

inline int signum(double x) { return x < 0 ? -1 : (x == 0 ? 0 : 1); }
inline double lerp(double from, double to, double amount) { return (1.0 - amount) * from + amount * to; }
double sanitizeDegrees(double degrees);
// Kept in this order of operations so that results match other implementations to the bit.
inline double toRadians(double degrees) { return degrees * 3.141592653589793 / 180.0; }
inline double toDegrees(double radians) { return radians * 180.0 / 3.141592653589793; }

constexpr QRgb argbFromRgb(int r, int g, int b) {
    return 0xFF000000u | (QRgb(r & 255) << 16) | (QRgb(g & 255) << 8) | QRgb(b & 255);
}

extern const Mat3 kSrgbToXyz;
extern const Mat3 kXyzToSrgb;
extern const Vec3 kWhitePointD65;

// An 8-bit sRGB channel to linear 0..100, and back (rounded and clamped).
double linearized(int channel);
int delinearized(double linear);
// Linear 0..100 to the unrounded 0..255 channel value.
double delinearizedExact(double linear);

Vec3 xyzFromArgb(QRgb argb);
QRgb argbFromXyz(double x, double y, double z);
QRgb argbFromLinrgb(const Vec3& linrgb);

double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(QRgb argb);
// The grey of that lightness.
QRgb argbFromLstar(double lstar);

}  // namespace color
