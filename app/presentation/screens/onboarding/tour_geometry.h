#pragma once
// Where the tour's faces go on a window of a given size: the spotlight hole,
// the pointer below or above the control, the step bar and the modal card.
// Window coordinates, logical pixels.

#include <QRectF>
#include <QSizeF>

namespace TourGeometry {

constexpr double kHoleGrowth = 8;
constexpr double kHoleRadius = 14;
constexpr double kPointerWidth = 300;
constexpr double kPointerMargin = 16;
constexpr double kStepBarBottom = 48;
// The smallest card width that still has a side panel.
constexpr double kSidePanelFromCardWidth = 640;

// The target's rectangle grown by 8 on every side.
QRectF holeFor(const QRectF& target);
// The pointer goes below unless there is no room under the control.
bool pointerBelow(const QRectF& hole, const QSizeF& window);
// The pointer column's left edge and width: 300 wide, centred on the hole and
// kept 16 from both edges; on a window too narrow for that, centred on the
// hole and kept inside the window.
double pointerLeft(const QRectF& hole, double windowWidth);
double pointerWidth(double windowWidth);
// The column's top edge (below) or bottom edge (above) for the eased pulse
// value `e` (0..1): it bobs by up to 10 px.
double pointerEdge(const QRectF& hole, bool below, double e);
// Ease-in-out of the pulse value.
double easeInOut(double t);

double stepBarWidth(double windowWidth);
// The modal card: 900 × 540 design units, at most the window less 48.
QSizeF cardSize(const QSizeF& window);
bool cardHasSidePanel(double cardWidth);

}  // namespace TourGeometry
