/*
 * Paints a three-quarter arc whose start angle a timer moves on, asking for a repaint at each
 * tick. The callback given to the MotionGate stops the timer while the widget is not seen and
 * starts it again otherwise.
 */
#include "presentation/widgets/common/busy_indicator.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/motion_gate.h"

#include <QPainter>

BusyIndicator::BusyIndicator(int size, QWidget* parent, QColor color) : QWidget(parent), _color(color) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(size, size);
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // Eight degrees every 16 ms make a full turn in 45 ticks, about 0.72 s.
        _angle = (_angle + 8) % 360;
        update();
    });
    _gate = new MotionGate(this, [this] {
        if (!_gate->seen())
            _timer.stop();
        else if (!_timer.isActive())
            _timer.start();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = width() / 10.0;
    QPen pen(_color.isValid() ? _color : ThemeController::inForce().colorScheme.primary, stroke, Qt::SolidLine,
             Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // Qt measures arcs in sixteenths of a degree, anticlockwise, so the negated angle turns
    // clockwise.
    p.drawArc(r, -_angle * 16, 270 * 16);
}

#include "moc_busy_indicator.cpp"
