#pragma once
// One factor for the duration of every decorative animation: 1 in the
// program, 0 in tests and tools (animations then end as soon as they start).

namespace AnimationSpeed {
double factor();
void setFactor(double factor);
// `milliseconds` at the factor in force.
int scaled(int milliseconds);
}  // namespace AnimationSpeed
