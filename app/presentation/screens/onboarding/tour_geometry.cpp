/*
 * Pure arithmetic that places the tour's spotlight, pointer, step bar and card from the window's
 * size.
 */
#include "presentation/screens/onboarding/tour_geometry.h"

#include "core/design/design.h"

#include <algorithm>
#include <cmath>

namespace TourGeometry {

QRectF holeFor(const QRectF& target) { return target.adjusted(-kHoleGrowth, -kHoleGrowth, kHoleGrowth, kHoleGrowth); }

// In a window 800 high the limit is 660: a hole ending at 489 gives 659 and the pointer goes
// below, one ending at 490 sends it above.
bool pointerBelow(const QRectF& hole, const QSizeF& window) { return hole.bottom() + 170 < window.height() - 140; }

double pointerWidth(double windowWidth) { return std::clamp(windowWidth, 0.0, kPointerWidth); }

double pointerLeft(const QRectF& hole, double windowWidth) {
    const double width = pointerWidth(windowWidth);
    const double centred = hole.center().x() - width / 2;
    // From 332 wide both margins fit. Below that the upper bound would fall under the lower one,
    // which std::clamp does not allow.
    if (windowWidth >= kPointerWidth + 2 * kPointerMargin)
        return std::clamp(centred, kPointerMargin, windowWidth - kPointerWidth - kPointerMargin);
    return std::clamp(centred, 0.0, windowWidth - width);
}

// Two parabolas meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

double pointerEdge(const QRectF& hole, bool below, double e) {
    return below ? hole.bottom() + 6 + 10 * e : hole.top() - 6 - 10 * e;
}

double stepBarWidth(double windowWidth) { return std::min(760.0, windowWidth - 32); }

QSizeF cardSize(const QSizeF& window) {
    return {std::min(Design::w(900), window.width() - 48), std::min(Design::h(540), window.height() - 48)};
}

bool cardHasSidePanel(double cardWidth) { return cardWidth >= kSidePanelFromCardWidth; }

}  // namespace TourGeometry
