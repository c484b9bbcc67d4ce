/*
 * Solves HCT afresh on each call, with no colour remembered.
 */
#include "core/design/color/tonal_palette.h"

#include "core/design/color/hct_solver.h"

namespace color {

QRgb TonalPalette::tone(double tone) const { return solveHct(hue, chroma, tone); }

}  // namespace color
