/*
 * Paints a rounded date box by hand on top of a plain button, which supplies the clicks, keyboard
 * handling and focus. The label and optional date are the only state; setDate() changes the date
 * and asks for a repaint, and painting reads the theme anew each time. The box never changes its
 * own date: the tap callback has to do that through setDate().
 */
#include "presentation/screens/reports/panels/compact_date_field.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/format/date_patterns.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>

CompactDateField::CompactDateField(const QString& label, std::optional<QDateTime> date, std::function<void()> onTap,
                                   QWidget* parent)
    : QAbstractButton(parent), _label(label), _date(std::move(date)) {
    setCursor(Qt::PointingHandCursor);
    // StrongFocus accepts both Tab and click, and the focused box is then marked by its border
    // colour.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    // An empty std::function would throw when called, so it is not connected.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void CompactDateField::setDate(std::optional<QDateTime> date) {
    _date = std::move(date);
    // Only a repaint is scheduled; no signal or callback tells others of the new date.
    update();
}

QString CompactDateField::dateText() const {
    return _date ? _date->toString(DatePatterns::kDay) : QStringLiteral("--/--/----");
}

QSize CompactDateField::sizeHint() const { return {150, kMinimumHeight}; }

void CompactDateField::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels, and 2 more at the bottom
    // leave room for the shadow. A height of 48 gives an area from 0.5 to 45.5.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.5);
    QPainterPath shadow;
    shadow.addRoundedRect(area.translated(0, 2), 10, 10);
    painter.fillPath(shadow, withOpacity(theme.colorScheme.shadow, 0.04));
    QPainterPath shape;
    shape.addRoundedRect(area, 10, 10);
    painter.fillPath(shape, colors.cardSurface);
    painter.strokePath(shape, QPen(hasFocus() ? theme.colorScheme.primary : colors.border, 1));

    const int iconSize = 18;
    // At height 48 the middle is 23, so the icon starts at 14, the label box spans 7 to 21 and the
    // date box 22 to 40.
    const int middle = int(area.center().y());
    painter.drawPixmap(
        QRect(12, middle - iconSize / 2, iconSize, iconSize),
        AppIcons::pixmap(QStringLiteral("calendar_today"), theme.colorScheme.primary, iconSize, devicePixelRatioF()));
    // Text starts at 40, after the margin, icon and gap, and stops 8 before the right edge: 102
    // wide in a 150 box.
    const int x = 12 + iconSize + 10;
    QFont labelFont = font();
    labelFont.setPixelSize(9);
    labelFont.setWeight(QFont::Bold);
    painter.setFont(labelFont);
    painter.setPen(colors.muted);
    painter.drawText(QRect(x, middle - 16, width() - x - 8, 14), Qt::AlignLeft | Qt::AlignBottom, _label.toUpper());
    QFont dateFont = font();
    dateFont.setPixelSize(14);
    dateFont.setWeight(QFont::DemiBold);
    painter.setFont(dateFont);
    painter.setPen(theme.colorScheme.onSurface);
    painter.drawText(QRect(x, middle - 1, width() - x - 8, 18), Qt::AlignLeft | Qt::AlignTop, dateText());
}

#include "moc_compact_date_field.cpp"
