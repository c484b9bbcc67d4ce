/*
 * Holds one factor for the whole process and scales durations by it; a negative factor counts as
 * 0.
 */
#include "presentation/utils/animation_speed.h"

#include <algorithm>
#include <cmath>

namespace {
double speedFactor = 1.0;
}

namespace AnimationSpeed {

double factor() { return speedFactor; }

void setFactor(double factor) { speedFactor = std::max(0.0, factor); }

// Rounded, not cut off: 125 ms at 0.5 is 62.5 and becomes 63.
int scaled(int milliseconds) { return int(std::lround(milliseconds * speedFactor)); }

}  // namespace AnimationSpeed
