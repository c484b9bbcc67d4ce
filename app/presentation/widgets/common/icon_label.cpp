/*
 * Draws a named icon once into a fixed square label at the parent's pixel density, so `parent`
 * must not be null.
 */
#include "presentation/widgets/common/icon_label.h"

#include "presentation/widgets/common/app_icons.h"

#include <QLabel>

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(AppIcons::pixmap(name, color, size, parent->devicePixelRatioF()));
    icon->setFixedSize(size, size);
    icon->setProperty("iconName", name);
    return icon;
}
