/*
 * Turns a step into its number and label by its position in the enum, so reordering TourStep
 * changes both.
 */
#include "presentation/screens/onboarding/tour_step.h"

std::optional<int> tourStepNumber(TourStep step) {
    if (step == TourStep::welcome || step == TourStep::done) return std::nullopt;
    return int(step);  // product is 1 … closure is 5
}

QString tourStepLabel(TourStep step) {
    const auto number = tourStepNumber(step);
    return number ? QStringLiteral("PASO %1 DE 5").arg(*number) : QString();
}
