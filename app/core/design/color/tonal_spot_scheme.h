#pragma once
// The Material Design 3 tonal-spot colour scheme of a seed colour at
// standard contrast: calm palettes around the seed's hue, tones chosen so
// that every text role reaches its contrast against its background.

#include "core/design/color_scheme.h"

namespace color {

ColorScheme tonalSpotScheme(QRgb seed, bool dark);

}  // namespace color
