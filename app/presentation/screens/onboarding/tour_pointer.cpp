/*
 * Places an arrow and a hint bubble next to a target rectangle given in window coordinates. The
 * setters drop unchanged values, store the rest and call place, which picks the side, sizes the
 * column, arranges both children and moves the widget. Without a target or a parent it hides
 * itself. The bubble's measured size is cached, so a pulse tick costs little more than a move.
 */
#include "presentation/screens/onboarding/tour_pointer.h"

#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_hint_bubble.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

TourPointer::TourPointer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tourPointer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    _arrow = new QLabel(this);
    _arrow->setObjectName(QStringLiteral("tourPointerArrow"));
    _arrow->setFixedSize(kArrowSize, kArrowSize);
    auto* shadow = new QGraphicsDropShadowEffect(_arrow);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 150));
    _arrow->setGraphicsEffect(shadow);
    _bubble = new TourHintBubble(QString(), this);
    // Draws the first arrow for the initial _below; place redraws it only when the side changes,
    // so without this call a pointer that starts below would have none.
    setArrow();
    hide();
}

void TourPointer::setHint(const QString& hint) {
    if (hint == _bubble->text()) return;
    _bubble->setText(hint);
    // A default QSize is invalid, which makes bubbleSize measure the new text.
    _bubbleSize = {};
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
    // Without a target the pulse is just remembered, and the next setHole uses it.
    if (_hole) place();
}

void TourPointer::setArrow() {
    _arrow->setPixmap(AppIcons::pixmap(_below ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                       Qt::white, kArrowSize, devicePixelRatioF()));
}

// The bubble as wide as its text needs, at most the column, and as high as
// its lines need at that width. Measured once per hint and column width.
QSize TourPointer::bubbleSize(int columnWidth) {
    if (_bubbleSize.isValid() && _bubbleWidthFor == columnWidth) return _bubbleSize;
    // Style sheet fonts and margins are not in force until the widget is polished, and measuring
    // earlier would give wrong sizes.
    _bubble->ensurePolished();
    const QMargins margins = _bubble->contentsMargins();
    const int padding = margins.left() + margins.right();
    // With 24 px of padding, a 180 px text needs 180 + 24 + 2 = 206 px and stays on one line in a
    // 300 px column; a 500 px text is held to 300 and wraps.
    const int natural = _bubble->fontMetrics().horizontalAdvance(_bubble->text()) + padding + 2;
    const int width = std::min(columnWidth, natural);
    _bubbleSize = QSize(width, std::max(_bubble->minimumSizeHint().height(), _bubble->heightForWidth(width)));
    _bubbleWidthFor = columnWidth;
    return _bubbleSize;
}

// Below: the arrow up over the bubble; above: the bubble over the arrow
// down; both centred in the column.
void TourPointer::place() {
    if (!_hole || !parentWidget()) {
        hide();
        return;
    }
    const QSizeF area = window()->size();
    const bool below = TourGeometry::pointerBelow(*_hole, area);
    if (below != _below) {
        _below = below;
        setArrow();
    }
    const int width = int(TourGeometry::pointerWidth(area.width()));
    const double left = TourGeometry::pointerLeft(*_hole, area.width());
    const QSize bubble = bubbleSize(width);
    // With a bubble 60 high the column is 44 + 4 + 60 = 108. Below the target the arrow is at 0
    // and the bubble at 48; above it the bubble is at 0 and the arrow at 64.
    const int height = kArrowSize + kGap + bubble.height();
    const int arrowTop = _below ? 0 : bubble.height() + kGap;
    const int bubbleTop = _below ? kArrowSize + kGap : 0;
    _arrow->move((width - kArrowSize) / 2, arrowTop);
    _bubble->setGeometry((width - bubble.width()) / 2, bubbleTop, bubble.width(), bubble.height());
    const double edge = TourGeometry::pointerEdge(*_hole, _below, TourGeometry::easeInOut(_t));
    // The edge is the column's side nearest the target: its top when below, its bottom when above,
    // hence the height taken off.
    const double top = _below ? edge : edge - height;
    // Geometry is relative to the parent, while the target is in window coordinates. With the
    // parent at y = 40, a window top of 200 becomes 160.
    const QPointF origin = parentWidget()->mapTo(window(), QPoint(0, 0));
    setGeometry(QRectF(left, top, width, height).translated(-origin).toRect());
    show();
}

// Undoes the shift made in place, so the result can be compared with the target.
QRect TourPointer::windowGeometry() const {
    if (!parentWidget()) return geometry();
    return geometry().translated(parentWidget()->mapTo(window(), QPoint(0, 0)));
}

#include "moc_tour_pointer.cpp"
