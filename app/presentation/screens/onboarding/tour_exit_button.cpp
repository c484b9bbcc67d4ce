/*
 * Builds the tour's exit pill, styled once in the constructor from the colours the theme gives at
 * that moment, and passes each click to the callback it was given.
 */
#include "presentation/screens/onboarding/tour_exit_button.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsDropShadowEffect>

TourExitButton::TourExitButton(std::function<void()> onTap, bool raised, QWidget* parent)
    : QPushButton(QStringLiteral("Salir del tutorial"), parent) {
    setObjectName(QStringLiteral("tourExitButton"));
    setCursor(Qt::PointingHandCursor);
    const QColor error = look::error(this);
    setIcon(AppIcons::icon(QStringLiteral("close"), error));
    setIconSize(QSize(16, 16));
    setFixedHeight(36);
    // The radius of 18 is half the fixed height of 36, which makes the ends round. %2 serves both
    // text and border.
    setStyleSheet(QStringLiteral("QPushButton#tourExitButton { background: %1; color: %2; border: 1px solid %2; "
                                 "border-radius: 18px; padding: 0 14px; font-weight: 600; }")
                      .arg(look::surface(this).name(), error.name()));
    if (raised) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(18);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 70));
        setGraphicsEffect(shadow);
    }
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a button made without a callback ignores the
        // click.
        if (onTap) onTap();
    });
}

#include "moc_tour_exit_button.cpp"
