/*
 * Builds a button whose icon, text and optional badge are child labels in a row layout, not the
 * button's own icon and text, which leaves room for a badge with its own fill. One colour drives
 * the border, the label, the badge and a faint background. QLabel lets mouse presses through, so
 * the whole surface still clicks.
 */
#include "presentation/screens/register/widgets/mini_action_button.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QPushButton* miniActionButton(const QString& icon, const QString& label, const QColor& color, QWidget* parent,
                              QLabel** badge) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px; color: %2; "
                       "padding: 4px 10px; min-height: 0; font-weight: 600; }")
            .arg(look::withOpacity(color, 0.08).name(QColor::HexArgb), color.name()));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    auto* picture = new QLabel(button);
    // Drawn for the button's pixel ratio, so the 16 px icon stays sharp on scaled screens.
    picture->setPixmap(AppIcons::pixmap(icon, color, 16, button->devicePixelRatioF()));
    row->addWidget(picture);
    auto* text = new QLabel(label, button);
    text->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; background: transparent;").arg(color.name()));
    row->addWidget(text);
    // The badge is handed back through the pointer and belongs to the button. It starts hidden and
    // takes no room in the row; the caller sets its text and shows it.
    if (badge) {
        *badge = new QLabel(button);
        (*badge)->setStyleSheet(
            QStringLiteral("background: %1; color: white; font-weight: 700; border-radius: 8px; padding: 0 6px;")
                .arg(color.name()));
        (*badge)->hide();
        row->addWidget(*badge);
    }
    // The minimum follows the layout, so the bold labels (styled only once
    // polished) and a badge shown later are never cut off.
    row->setSizeConstraint(QLayout::SetMinimumSize);
    return button;
}
