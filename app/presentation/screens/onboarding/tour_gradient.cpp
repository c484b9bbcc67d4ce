/*
 * Maps a step and a modal mode to a pair of colours and keeps no state.
 */
#include "presentation/screens/onboarding/tour_gradient.h"

TourGradient tourGradient(TourStep step, TourModalMode mode) {
    // The mode is tested before the step, so a celebration is green whatever step it belongs to.
    if (mode == TourModalMode::celebrating || step == TourStep::done) return {QColor(0x00C853), QColor(0x00BFA5)};
    switch (step) {
        case TourStep::welcome:
            return {QColor(0x7C4DFF), QColor(0x536DFE)};
        case TourStep::product:
            return {QColor(0x7C4DFF), QColor(0xE040FB)};
        case TourStep::openCash:
            return {QColor(0x2979FF), QColor(0x7C4DFF)};
        case TourStep::shifts:
            return {QColor(0xFF6D00), QColor(0xFF4081)};
        case TourStep::sale:
            return {QColor(0x00C853), QColor(0x00B0FF)};
        case TourStep::closure:
            return {QColor(0x651FFF), QColor(0x00B0FF)};
        case TourStep::done:
            break;
    }
    // done has already returned above, so this serves a value outside the listed steps.
    return {QColor(0x00C853), QColor(0x00BFA5)};
}
