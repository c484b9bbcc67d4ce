#pragma once
// HCT: CAM16 hue and chroma with CIE L* as tone. Tone alone decides contrast,
// so tonal palettes and scheme roles are chosen in this space.

#include <QRgb>

namespace color {

struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;

    static Hct fromArgb(QRgb argb);
};

}  // namespace color
