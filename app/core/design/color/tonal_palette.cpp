#include "core/design/color/tonal_palette.h"

#include "core/design/color/hct_solver.h"

namespace color {

QRgb TonalPalette::tone(double tone) const {
    const auto found = _cache.find(tone);
    if (found != _cache.end()) return found->second;
    const QRgb argb = solveHct(_hue, _chroma, tone);
    _cache.emplace(tone, argb);
    return argb;
}

}  // namespace color
