#pragma once
// WCAG contrast ratios between tones, and the tones that reach a ratio.

namespace color::contrast {

double ratioOfTones(double toneA, double toneB);
// The tone of at least that ratio above (lighter) or below (darker) the
// given one; -1 when there is none inside 0..100.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
// As above, but 100 or 0 when no tone reaches the ratio.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);

}  // namespace color::contrast
