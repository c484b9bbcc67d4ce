/*
 * Measures the contrast of two tones and finds the tone that reaches a wanted ratio. Tones are
 * turned into luminance, the ratio equation is solved there and the answer is turned back into a
 * tone. The Unsafe variants replace the failure value -1 with the end of the scale, so their
 * result may fall short of the ratio.
 */
#include "core/design/color/contrast.h"

#include "core/design/color/color_math.h"

#include <algorithm>
#include <cmath>

namespace color::contrast {

namespace {

double ratioOfYs(double y1, double y2) {
    const double light = std::max(y1, y2);
    const double dark = light == y2 ? y1 : y2;
    // The 5 is WCAG's 0.05 on the 0..100 scale: white on black gives 105 / 5 = 21.
    return (light + 5.0) / (dark + 5.0);
}

// The tone found is nudged 0.4 beyond the exact answer, so that rounding
// to 8-bit channels still keeps the ratio.
constexpr double kSafety = 0.4;
// Misses smaller than this are accepted as reaching the ratio.
constexpr double kTolerance = 0.04;

}  // namespace

double ratioOfTones(double toneA, double toneB) {
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)), yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

double lighter(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0) return -1.0;
    const double darkY = yFromLstar(tone);
    // The ratio equation solved for the lighter side: tone 0 at ratio 4.5 needs Y = 17.5, which is
    // tone 48.9, or 49.3 after the nudge.
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > kTolerance) return -1.0;
    const double answer = lstarFromY(lightY) + kSafety;
    return (answer < 0.0 || answer > 100.0) ? -1.0 : answer;
}

double darker(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0) return -1.0;
    const double lightY = yFromLstar(tone);
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > kTolerance) return -1.0;
    const double answer = lstarFromY(darkY) - kSafety;
    // The nudge counts towards the range check: white at ratio 21 needs tone 0, which becomes -0.4
    // and is reported as -1.
    return (answer < 0.0 || answer > 100.0) ? -1.0 : answer;
}

double lighterUnsafe(double tone, double ratio) {
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio) {
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

}  // namespace color::contrast
