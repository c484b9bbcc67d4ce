/*
 * Paints two outlines around a rectangle given in window coordinates. A new hole runs place(),
 * which moves the widget to fit, while pulse and colour changes just ask for a repaint. Painting
 * reads the hole afresh and draws the violet ring first, so the white one stays on top.
 */
#include "presentation/screens/onboarding/tour_glow.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kAccentViolet(0x7C, 0x4D, 0xFF);

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}
}  // namespace

TourGlow::TourGlow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tourGlow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TourGlow::setHole(const std::optional<QRectF>& hole) {
    if (hole == _hole) return;
    _hole = hole;
    place();
    update();
}

void TourGlow::setPulse(double t) {
    if (t == _t) return;
    _t = t;
    if (_hole) update();
}

void TourGlow::setCornerColor(const QColor& color) {
    if (color == _corners) return;
    _corners = color;
    if (_hole) update();
}

void TourGlow::place() {
    if (!_hole || !parentWidget()) {
        hide();
        return;
    }
    const QPointF origin = parentWidget()->mapTo(window(), QPoint(0, 0));
    // The margin holds the widest ring: at pulse 1 it grows by 6 and half of its 6 pixel pen adds
    // 3, so 9 of the 12 are used.
    const QRectF local = _hole->translated(-origin).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    setGeometry(local.toAlignedRect());
    show();
}

void TourGlow::paintEvent(QPaintEvent*) {
    if (!_hole) return;
    ++_paints;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // toAlignedRect() may have widened the geometry to whole pixels, so the offset is measured
    // again instead of being taken from kMargin.
    const QPointF origin = mapTo(window(), QPoint(0, 0));
    const QRectF hole = _hole->translated(-origin);
    if (_corners.alpha() > 0) {
        QPainterPath corners;
        corners.addRect(hole);
        p.fillPath(corners.subtracted(rounded(hole, kRadius)), _corners);
    }
    const double grow = violetGrowth(_t);
    QColor violet = kAccentViolet;
    violet.setAlphaF(violetOpacity(_t));
    p.setPen(QPen(violet, 6));
    // The radius grows with the ring to keep the corners concentric: 14 + 6 = 20 at pulse 1.
    p.drawPath(rounded(hole.adjusted(-grow, -grow, grow, grow), kRadius + grow));
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(rounded(hole, kRadius));
}

#include "moc_tour_glow.cpp"
