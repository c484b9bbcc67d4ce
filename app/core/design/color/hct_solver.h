#pragma once
// Finds the sRGB colour of a given HCT hue, chroma and tone. When the chroma
// asked for is out of the sRGB gamut at that hue and tone, the answer is the
// colour of the highest chroma that keeps hue and tone.

#include <QRgb>

namespace color {

QRgb solveHct(double hueDegrees, double chroma, double lstar);

}  // namespace color
