#include "presentation/screens/onboarding/tour_pointer.h"

#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_hint_bubble.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

TourPointer::TourPointer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tourPointer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(kGap);
    _arrow = new QLabel(this);
    _arrow->setObjectName(QStringLiteral("tourPointerArrow"));
    _arrow->setFixedSize(kArrowSize, kArrowSize);
    auto* shadow = new QGraphicsDropShadowEffect(_arrow);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 150));
    _arrow->setGraphicsEffect(shadow);
    _bubble = new TourHintBubble(QString(), this);
    arrange();
    hide();
}

void TourPointer::setHint(const QString& hint) {
    if (hint == _bubble->text()) return;
    _bubble->setText(hint);
    place();
}

QString TourPointer::hint() const { return _bubble->text(); }

void TourPointer::setHole(const std::optional<QRectF>& hole) {
    if (hole == _hole) return;
    _hole = hole;
    place();
}

void TourPointer::setPulse(double t) {
    if (t == _t) return;
    _t = t;
    if (_hole) place();
}

// Below: the arrow up over the bubble; above: the bubble over the arrow down.
void TourPointer::arrange() {
    if (_arranged) {
        _column->removeWidget(_arrow);
        _column->removeWidget(_bubble);
    }
    _arranged = true;
    _arrow->setPixmap(AppIcons::pixmap(_below ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                       Qt::white, kArrowSize, devicePixelRatioF()));
    QWidget* first = _below ? static_cast<QWidget*>(_arrow) : _bubble;
    QWidget* second = _below ? static_cast<QWidget*>(_bubble) : _arrow;
    _column->addWidget(first, 0, Qt::AlignHCenter);
    _column->addWidget(second, 0, Qt::AlignHCenter);
}

void TourPointer::place() {
    if (!_hole || !parentWidget()) {
        hide();
        return;
    }
    const QSizeF area = window()->size();
    const bool below = TourGeometry::pointerBelow(*_hole, area);
    if (below != _below) {
        _below = below;
        arrange();
    }
    const double width = TourGeometry::pointerWidth(area.width());
    const double left = TourGeometry::pointerLeft(*_hole, area.width());
    _column->activate();
    const int height = heightForWidth(int(width)) > 0 ? heightForWidth(int(width)) : sizeHint().height();
    const double edge = TourGeometry::pointerEdge(*_hole, _below, TourGeometry::easeInOut(_t));
    const double top = _below ? edge : edge - height;
    const QPointF origin = parentWidget()->mapTo(window(), QPoint(0, 0));
    setGeometry(QRectF(left, top, width, height).translated(-origin).toRect());
    show();
}

QRect TourPointer::windowGeometry() const {
    if (!parentWidget()) return geometry();
    return geometry().translated(parentWidget()->mapTo(window(), QPoint(0, 0)));
}
