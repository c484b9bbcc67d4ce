#pragma once
// The colours of the tour modal's side panel per step, from the top-left to
// the bottom-right corner; green while celebrating and on the last step.

#include "presentation/screens/onboarding/tour_step.h"

#include <QColor>

struct TourGradient {
    QColor from = {};
    QColor to = {};
    bool operator==(const TourGradient&) const = default;
};

TourGradient tourGradient(TourStep step, TourModalMode mode);
