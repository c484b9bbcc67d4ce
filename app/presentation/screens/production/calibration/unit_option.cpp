/*
 * Draws a radio-like choice entirely by hand, with the selected flag deciding colours, border
 * width, font weight and mark. A click does not change that flag: the owner reacts to the button's
 * signal and calls setSelected on each option, which also means clearing the other one.
 */
#include "presentation/screens/production/calibration/unit_option.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>

UnitOption::UnitOption(const QString& label, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), _iconName(iconName) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void UnitOption::setSelected(bool selected) {
    _selected = selected;
    update();
}

void UnitOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = look::primary(this);
    const QColor ink = _selected ? primary : look::onSurface(this);
    const qreal border = _selected ? 2.0 : 1.0;
    // A pen is centred on its outline, so the box is pulled in by half the border width to keep
    // the 1 or 2 px line inside the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(_selected ? primary : look::border(this), border));
    painter.setBrush(_selected ? look::withOpacity(primary, 0.08) : Qt::transparent);
    painter.drawRoundedRect(box, 12, 12);

    const int iconSize = 22;
    const QRect iconRect(14, (height() - iconSize) / 2, iconSize, iconSize);
    painter.drawPixmap(iconRect, AppIcons::pixmap(_iconName, ink, iconSize, devicePixelRatioF()));

    QFont font = painter.font();
    font.setWeight(_selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(ink);
    const int mark = 18;
    // Leaves room for the mark on the right: at a width of 150 the text runs from 45 to 110 and
    // the mark begins at 118.
    const QRect textRect(iconRect.right() + 10, 0, width() - iconRect.right() - 10 - mark - 22, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());

    const QRectF markRect(width() - mark - 14, (height() - mark) / 2.0, mark, mark);
    painter.setPen(QPen(_selected ? primary : look::muted(this), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(markRect);
    // The dot is inset by 4 px on each side, giving 10 px inside the 18 px ring.
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(markRect.adjusted(4, 4, -4, -4));
    }
}

#include "moc_unit_option.cpp"
