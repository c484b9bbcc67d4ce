/*
 * Paints a checkable button as a track with a knob; the checked state kept by QAbstractButton
 * picks the track colour and the knob's side.
 */
#include "presentation/screens/settings/backup/toggle_switch.h"

#include "presentation/utils/shell_colors.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 46 by 26 the track is 44 by 20 with radius 10; the knob is 22 wide, at x 2 when off and
    // 46 - 22 - 2 = 22 when on.
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const QColor on = _onColor.isValid() ? _onColor : look::primary(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? on : look::withOpacity(look::muted(this), 0.35));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = height() - 4;
    const qreal x = isChecked() ? width() - knob - 2 : 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(look::withOpacity(Qt::black, 0.12), 1));
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}

#include "moc_toggle_switch.cpp"
