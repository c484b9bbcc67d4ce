/*
 * Dims its box and keeps two views of one hole in step: paintEvent() leaves a rounded hole in the
 * colour, and updateMask() cuts the hole's rectangle from the widget's mask. The hole is stored in
 * window coordinates and converted by localHole() on each use, so a new hole, a move or a resize
 * has to cut the mask again.
 */
#include "presentation/screens/onboarding/tour_spotlight_barrier.h"

#include "presentation/overlays/overlay_layer.h"
#include "presentation/screens/onboarding/tour_geometry.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

TourSpotlightBarrier::TourSpotlightBarrier(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tourSpotlightBarrier"));
    setAttribute(Qt::WA_NoSystemBackground);
    updateMask();
}

void TourSpotlightBarrier::setHole(const std::optional<QRectF>& hole) {
    if (hole == _hole) return;
    _hole = hole;
    updateMask();
    update();
}

void TourSpotlightBarrier::setColor(const QColor& color) {
    if (color == _color) return;
    _color = color;
    update();
}

std::optional<QRectF> TourSpotlightBarrier::localHole() const {
    if (!_hole) return std::nullopt;
    // With the barrier at (0, 40) in the window, a hole at y = 100 lies at y = 60 here.
    return _hole->translated(-QPointF(mapTo(window(), QPoint(0, 0))));
}

void TourSpotlightBarrier::paintEvent(QPaintEvent* event) {
    ++_paints;
    _painted += event->region();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRect(QRectF(rect()));
    if (const auto hole = localHole()) {
        QPainterPath cut;
        cut.addRoundedRect(*hole, TourGeometry::kHoleRadius, TourGeometry::kHoleRadius);
        dim = dim.subtracted(cut);
    }
    p.fillPath(dim, _color);
}

// A move shifts the hole in the barrier's own coordinates although _hole stays the same.
void TourSpotlightBarrier::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    updateMask();
}

void TourSpotlightBarrier::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateMask();
}

// Taken, so that nothing below reacts.
void TourSpotlightBarrier::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TourSpotlightBarrier::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// The plain rectangle of the hole is left out, so presses there go to what
// lies below.
void TourSpotlightBarrier::updateMask() {
    QRegion region(rect());
    // toAlignedRect() rounds outwards: a hole from 10.4 to 50.2 frees the pixels from 10 up to 51,
    // so no partly covered pixel blocks a press.
    if (const auto hole = localHole()) region -= QRegion(hole->toAlignedRect());
    setMask(region);
    if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) layer->childMaskChanged();
}

#include "moc_tour_spotlight_barrier.cpp"
