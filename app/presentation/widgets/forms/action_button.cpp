/*
 * Sets the whole look once in the constructor, with sizes derived from the font size and the
 * pressed shade from the given colour.
 */
#include "presentation/widgets/forms/action_button.h"

#include "presentation/widgets/common/app_icons.h"

ActionButton::ActionButton(const QString& caption, const QString& materialIcon, const QColor& color, int height,
                           int fontSize, std::function<void()> onPressed, QWidget* parent)
    : QPushButton(caption, parent) {
    setIcon(AppIcons::icon(materialIcon, Qt::white));
    // Adding 0.5 before the cut rounds to the nearest pixel: a font size of 14 gives 16.8, so the
    // icon is 17.
    const int iconSize = int(fontSize * 1.2 + 0.5);
    setIconSize(QSize(iconSize, iconSize));
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 12px; "
                                 "font-size: %2px; font-weight: 700; padding: 0 16px; }"
                                 "QPushButton:pressed { background: %3; }")
                      .arg(color.name())
                      .arg(fontSize)
                      .arg(color.darker(125).name()));
    // An empty callback is allowed; the button then does nothing when clicked.
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed();
    });
}

#include "moc_action_button.cpp"
