#pragma once
// Every tone (0..100) of one hue and chroma.

#include <QRgb>

namespace color {

struct TonalPalette {
    double hue = 0;
    double chroma = 0;

    QRgb tone(double tone) const;
};

}  // namespace color
