/*
 * Builds a flat, chip-shaped button whose click runs the callback it was given; with an empty
 * callback a click does nothing.
 */
#include "presentation/screens/register/closing/closing_locked_badge.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPushButton>

QPushButton* buildLockedBadge(QWidget* parent, std::function<void()> onUnlock) {
    auto* badge = new QPushButton(QStringLiteral("Oculto"), parent);
    badge->setObjectName(QStringLiteral("closingLockedBadge"));
    badge->setCursor(Qt::PointingHandCursor);
    // The colours are read from the parent once and written into the icon and the style sheet, so
    // the badge keeps them until it is built again.
    const QColor muted = look::muted(parent);
    badge->setIcon(AppIcons::icon(QStringLiteral("lock"), muted));
    badge->setIconSize(QSize(14, 14));
    badge->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                        "border-radius: 10px; padding: 2px 8px; font-size: 12px; min-height: 0; }")
                             .arg(muted.name(), look::border(parent).name()));
    // The lambda owns the callback, and the connection ends with the badge.
    QObject::connect(badge, &QPushButton::clicked, badge, [onUnlock = std::move(onUnlock)] {
        if (onUnlock) onUnlock();
    });
    return badge;
}
