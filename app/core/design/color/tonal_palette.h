#pragma once
// Every tone (0..100) of one hue and chroma.

#include <QRgb>

#include <map>

namespace color {

class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : _hue(hue), _chroma(chroma) {}
    double hue() const { return _hue; }
    double chroma() const { return _chroma; }
    QRgb tone(double tone) const;

private:
    double _hue;
    double _chroma;
    mutable std::map<double, QRgb> _cache;
};

}  // namespace color
