/*
 * Finds the sRGB colour for a hue, chroma and tone. solveHct settles greys and the ends of the
 * tone scale itself, then asks findByJ, which inverts CAM16 and iterates until the luminance fits.
 * If that colour lies outside the gamut, bisectToLimit searches the gamut's boundary at the same
 * luminance and hue, giving up chroma instead. Both searches work in linear RGB and share the
 * matrices and channel planes that space() computes once from the standard viewing conditions.
 */
#include "core/design/color/hct_solver.h"

#include "core/design/color/cam16.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace color {

namespace {

// The solver works in linear RGB scaled so that one matrix product lands on
// CAM16's discounted, luminance-adapted cone responses.
struct SolverSpace {
    Mat3 scaledDiscountFromLinrgb{};
    Mat3 linrgbFromScaledDiscount{};
    // Linear RGB values (0..100) where an 8-bit channel rounds to the next
    // integer: the planes where the clipped answer may change.
    std::array<double, 255> criticalPlanes{};
};

// Used with multiply(), the product applies b first and then a, which is why space() writes the
// scale on the left. The sums accumulate in place, so m has to start at zero.
Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Inverse by cofactors. The cyclic indices produce the right signs by themselves, and taking rows
// from j and columns from i does the transposition. The determinant is not checked, so m must be
// invertible.
Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    return r;
}

const SolverSpace& space() {
    static const SolverSpace s = [] {
        SolverSpace out;
        const ViewingConditions& vc = ViewingConditions::standard();
        Mat3 scale{};
        for (int i = 0; i < 3; ++i) scale[i][i] = vc.fl * vc.rgbD[i] / 100.0;
        out.scaledDiscountFromLinrgb = product(product(scale, kXyzToCam16Rgb), kSrgbToXyz);
        out.linrgbFromScaledDiscount = inverse(out.scaledDiscountFromLinrgb);
        for (int i = 0; i < 255; ++i) {
            // Plane i lies halfway between channel values i and i + 1, so plane 0 is at 0.5. The
            // curve is written out because linearized() accepts whole channel values only.
            const double normalized = (i + 0.5) / 255.0;
            out.criticalPlanes[i] = normalized <= 0.040449936 ? normalized / 12.92 * 100.0
                                                              : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
        }
        return out;
    }();
    return s;
}

// The Y row of kSrgbToXyz; findByJ and edgePoint rely on it giving the same luminance as
// yFromLstar's scale.
constexpr Vec3 kYFromLinrgb = {0.2126, 0.7152, 0.0722};

// Four full turns are added first because std::fmod keeps the sign; -1 becomes about 5.28. Angles
// must lie above -8 pi for this to work.
double sanitizeRadians(double angle) { return std::fmod(angle + std::numbers::pi * 8, std::numbers::pi * 2); }

// True when turning upwards from a reaches b before c. Only wrapped differences are compared, so
// the zero crossing does no harm: in degrees, 350, 10, 30 compares 20 with 40 and holds.
bool inCyclicOrder(double a, double b, double c) { return sanitizeRadians(b - a) < sanitizeRadians(c - a); }

// The same compression as in Cam16::fromArgb, without its luminance factor and division by 100,
// which are already part of the solver's matrix.
double chromaticAdaptation(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
    const double magnitude = std::abs(adapted);
    // Solves the compression for its power term. A magnitude above 400 makes the quotient
    // negative, and the maximum turns that into 0 before std::pow could return NaN.
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue angle, in radians, of a linear RGB colour.
double hueOf(const Vec3& linrgb) {
    const Vec3 sd = multiply(linrgb, space().scaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(sd[0]);
    const double gA = chromaticAdaptation(sd[1]);
    const double bA = chromaticAdaptation(sd[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool bounded(double x) { return 0.0 <= x && x <= 100.0; }

// The n-th of the twelve edges of the RGB cube where it meets the plane of
// luminance y; nothing when that edge does not reach the plane.
std::optional<Vec3> edgePoint(double y, int n) {
    const auto [kR, kG, kB] = kYFromLinrgb;
    // Each group of four edges runs along one channel, and n picks the other two: n = 0 to 3 gives
    // (0, 0), (0, 100), (100, 0) and (100, 100). For y = 50, edge 0 would need red at 235 and is
    // rejected, while edge 4 gives green at about 69.9.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    Vec3 p{};
    if (n < 4)
        p = {(y - coordA * kG - coordB * kB) / kR, coordA, coordB};
    else if (n < 8)
        p = {coordB, (y - coordB * kR - coordA * kB) / kG, coordA};
    else
        p = {coordA, coordB, (y - coordA * kR - coordB * kG) / kB};
    const int free = n < 4 ? 0 : (n < 8 ? 1 : 2);
    if (!bounded(p[free])) return std::nullopt;
    return p;
}

// The two corners of the gamut slice at luminance y whose hues enclose the target.
std::pair<Vec3, Vec3> bisectToSegment(double y, double targetHue) {
    Vec3 left{-1, -1, -1}, right = left;
    double leftHue = 0, rightHue = 0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        const std::optional<Vec3> mid = edgePoint(y, n);
        if (!mid) continue;
        const double midHue = hueOf(*mid);
        if (!initialized) {
            // The first point stands for both ends, so the arc still covers the whole circle.
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // With both ends equal, inCyclicOrder would reject every point, so `uncut` lets the second
        // one through. After that, a point counts only if it lies inside the current arc, and the
        // half holding the target is kept.
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 lerpPoint(const Vec3& from, double t, const Vec3& to) {
    return {from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t, from[2] + (to[2] - from[2]) * t};
}

// The point of the line where one channel has the given value. The two ends must differ on that
// axis, or this divides by zero.
Vec3 setCoordinate(const Vec3& from, double coordinate, const Vec3& to, int axis) {
    return lerpPoint(from, (coordinate - from[axis]) / (to[axis] - from[axis]), to);
}

// Plane i sits at channel i + 0.5, hence the offset: 100.2 lies between planes 99 and 100.
int planeBelow(double x) { return int(std::floor(x - 0.5)); }
int planeAbove(double x) { return int(std::ceil(x - 0.5)); }

// The gamut-boundary colour of luminance y at the target hue.
Vec3 bisectToLimit(double y, double targetHue) {
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; ++axis) {
        // No plane separates the ends on this axis, and setCoordinate could not divide by their
        // distance.
        if (left[axis] == right[axis]) continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            // The planes are rounded outwards to enclose the segment. They can start at -1 and
            // 255, outside criticalPlanes, but only a plane strictly between the two is looked up,
            // so the index stays within 0..254.
            lPlane = planeBelow(delinearizedExact(left[axis]));
            rPlane = planeAbove(delinearizedExact(right[axis]));
        } else {
            lPlane = planeAbove(delinearizedExact(left[axis]));
            rPlane = planeBelow(delinearizedExact(right[axis]));
        }
        // The planes are at most 256 apart, and eight halvings bring that down to 1.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = setCoordinate(left, space().criticalPlanes[mPlane], right, axis);
            const double midHue = hueOf(mid);
            // Keeps the target hue between left and right; only the left hue is needed for the
            // test, so no right hue is tracked.
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton's method on CAM16 lightness J for the exact colour; nothing when
// the colour lies outside the gamut.
std::optional<QRgb> findByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions& vc = ViewingConditions::standard();
    // A starting guess for J that the rounds refine: luminance 25 starts at 55, luminance 100 at
    // 110.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double p1 = cam16Eccentricity(hueRadians) * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Avoids dividing by zero when J is 0.
        const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // The hue fixes the direction of the opponent pair (a, b), and gamma is its length for the
        // wanted chroma at the current J.
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // Solves the equations for p2, a and b in Cam16::fromArgb for the three cone responses,
        // then undoes their compression.
        const Vec3 scaled = {inverseChromaticAdaptation((460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0),
                             inverseChromaticAdaptation((460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0),
                             inverseChromaticAdaptation((460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0)};
        const Vec3 linrgb = multiply(scaled, space().linrgbFromScaledDiscount);
        // A negative channel ends the search at once, leaving the colour to the boundary search.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) return std::nullopt;
        const double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0) return std::nullopt;
        // The fifth round accepts whatever luminance it has reached. The limit of 100.01 leaves
        // room for rounding errors, and the conversion clamps the small excess to 255.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) return std::nullopt;
            return argbFromLinrgb(linrgb);
        }
        // Luminance grows roughly with the square of J.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return std::nullopt;
}

}  // namespace

QRgb solveHct(double hueDegrees, double chroma, double lstar) {
    // Without chroma the hue has no effect, and at the ends of the tone scale only black or white
    // remains. Leaving here also keeps a luminance of zero away from the iteration.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999) return argbFromLstar(lstar);
    // Any hue in degrees is accepted: -30 is wrapped to 330, about 5.76 radians.
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * std::numbers::pi;
    const double y = yFromLstar(lstar);
    if (const std::optional<QRgb> exact = findByJ(hueRadians, chroma, y)) return *exact;
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

}  // namespace color
