/*
 * Draws a pixmap centred in a square widget, scaled by a running tween. setIcon() prepares the
 * pixmap at full size, restart() starts the tween, and the tween's change signal asks for repaints
 * that read scale().
 */
#include "presentation/screens/onboarding/tour_growing_icon.h"

#include "presentation/screens/onboarding/tour_tween.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>

namespace {
QEasingCurve elastic() {
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(0.4);
    return curve;
}
}  // namespace

TourGrowingIcon::TourGrowingIcon(Timers& timers, double fromScale, std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), _grow(new TourTween(timers, duration, elastic(), this)), _from(fromScale) {
    setAttribute(Qt::WA_NoSystemBackground);
    connect(_grow, &TourTween::changed, this, qOverload<>(&QWidget::update));
}

void TourGrowingIcon::setIcon(const QString& materialName, const QColor& color, int size) {
    if (materialName == _name && color == _color && size == width()) return;
    _name = materialName;
    _color = color;
    setFixedSize(size, size);
    _pixmap = AppIcons::pixmap(materialName, color, size, devicePixelRatioF());
    update();
}

void TourGrowingIcon::restart() { _grow->start(); }

// From a start of 0.5, a tween value of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75 and a value of 1 gives
// full size. An elastic curve can pass 1 before it settles.
double TourGrowingIcon::scale() const { return _from + (1 - _from) * _grow->value(); }

void TourGrowingIcon::paintEvent(QPaintEvent*) {
    // Nothing is drawn until setIcon() has supplied a pixmap.
    if (_pixmap.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = width() * scale();
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    p.drawPixmap(target, _pixmap, QRectF(_pixmap.rect()));
}

#include "moc_tour_growing_icon.cpp"
