/*
 * Paints a checkable tile with a tick box, a bold label and a person icon, all in the theme's
 * warning colour. QAbstractButton handles clicks, keys and the checked state, while paintEvent
 * draws everything from that state on each pass. sizeHint and paintEvent share the same horizontal
 * measures and have to change together.
 */
#include "presentation/screens/register/cash_movements/personal_expense_toggle.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kBox = 22;
}  // namespace

PersonalExpenseToggle::PersonalExpenseToggle(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("personalExpenseToggle"));
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Gasto personal"));
    setText(QStringLiteral("¿ES UN GASTO PERSONAL?"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Setting the state from code does not emit clicked, so the callback runs for clicks only. It
    // may be empty.
    connect(this, &QAbstractButton::clicked, this, [this, onChanged = std::move(onChanged)] {
        if (onChanged) onChanged(!isChecked());
    });
}

// Measured in bold because the label is painted in bold. A text 200 wide gives 302; the label area
// is 94 narrower, at 208, which leaves 8 to spare.
QSize PersonalExpenseToggle::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    return {QFontMetrics(bold).horizontalAdvance(text()) + kBox + 80, 56};
}

void PersonalExpenseToggle::changeEvent(QEvent* event) {
    // Colours are looked up while painting, so a repaint is all that a theme change needs.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
    QAbstractButton::changeEvent(event);
}

void PersonalExpenseToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.6);
    const QColor warning = look::warning(this);
    // The half-pixel inset puts a one-pixel outline on pixel centres, which keeps it sharp and
    // inside the widget.
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(look::withOpacity(warning, isChecked() ? 0.9 : 0.5), isChecked() ? 2 : 1));
    painter.setBrush(look::withOpacity(warning, isChecked() ? 0.16 : 0.08));
    painter.drawRoundedRect(tile, 12, 12);

    const QRectF box(16, (height() - kBox) / 2.0, kBox, kBox);
    painter.setPen(QPen(warning, 2));
    painter.setBrush(isChecked() ? warning : Qt::transparent);
    painter.drawRoundedRect(box, 5, 5);
    if (isChecked())
        painter.drawPixmap(box.adjusted(2, 2, -2, -2).toRect(),
                           AppIcons::pixmap(QStringLiteral("check"), Qt::white, kBox - 4, devicePixelRatioF()));

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(look::isDark(this) ? warning : warning.darker(130));
    // Starts 12 after the box, at x 50, and ends 44 before the right edge, just short of the icon
    // at 40.
    const QRectF label(box.right() + 12, 0, width() - box.right() - 56, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.drawPixmap(QRect(width() - 40, (height() - 24) / 2, 24, 24),
                       AppIcons::pixmap(QStringLiteral("person"), warning, 24, devicePixelRatioF()));
    if (hasFocus()) {
        painter.setPen(QPen(look::withOpacity(warning, 0.6), 1, Qt::DashLine));
        // The box's brush is still set here; when checked it would fill the focus ring and cover
        // the label.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tile.adjusted(3, 3, -3, -3), 10, 10);
    }
}

#include "moc_personal_expense_toggle.cpp"
