/*
 * The look of a row hangs on one number, the hover level, which runs from 0 to 1. Pointer enter
 * and leave events call hoverTo, the animation stores each step in that level and asks for a
 * repaint, and paintEvent scales lift, shadow and tint by it. Layers are painted bottom up:
 * shadow, resting fill and border, hover tint, focus ring.
 */
#include "presentation/screens/production/calibration/clickable_row.h"

#include "presentation/utils/shell_colors.h"

#include <QLayout>
#include <QPainter>

ClickableRow::ClickableRow(QWidget* parent, int radius) : QAbstractButton(parent), _radius(radius) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    _hoverColor = look::withOpacity(look::primary(this), 0.06);
    _animation.setDuration(150);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _hover = value.toDouble();
        update();
    });
}

void ClickableRow::setColors(QColor fill, QColor border, QColor hoverColor) {
    _fill = fill;
    _border = border;
    _hoverColor = hoverColor;
    update();
}

QSize ClickableRow::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(100, 40); }

QSize ClickableRow::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(40, 30); }

void ClickableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_raises && _hover > 0) {
        // A soft shadow, lifting the row by up to 2 px.
        box.translate(0, -2 * _hover);
        painter.setPen(Qt::NoPen);
        // Three stacked shapes fake the blur, largest first: i = 3 reaches 2 px further on each
        // side and sits 3 px lower. Where they overlap, the faint blacks add up, so the shadow is
        // darkest near the row.
        for (int i = 3; i >= 1; --i) {
            painter.setBrush(QColor(0, 0, 0, int(10 * _hover)));
            painter.drawRoundedRect(box.adjusted(-i + 1, i, i - 1, i), _radius + i, _radius + i);
        }
    }
    painter.setPen(_border.alpha() > 0 ? QPen(_border, 1) : Qt::NoPen);
    painter.setBrush(_fill);
    painter.drawRoundedRect(box, _radius, _radius);
    if (_hover > 0) {
        QColor over = _hoverColor;
        over.setAlphaF(over.alphaF() * _hover);
        painter.setPen(Qt::NoPen);
        painter.setBrush(over);
        painter.drawRoundedRect(box, _radius, _radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(look::withOpacity(look::primary(this), 0.6), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), _radius, _radius);
    }
}

void ClickableRow::enterEvent(QEnterEvent* event) {
    hoverTo(1);
    QAbstractButton::enterEvent(event);
}

void ClickableRow::leaveEvent(QEvent* event) {
    hoverTo(0);
    QAbstractButton::leaveEvent(event);
}

// Starts from the level reached so far, so a pointer leaving at 0.4 fades from 0.4 instead of
// jumping to full strength first.
void ClickableRow::hoverTo(double level) {
    _animation.stop();
    _animation.setStartValue(_hover);
    _animation.setEndValue(level);
    _animation.start();
}

#include "moc_clickable_row.cpp"
