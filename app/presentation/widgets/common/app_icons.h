#pragma once
// The program's icons: the rounded Material set, packed into the resources,
// painted in one colour at any size.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace AppIcons {

// `materialName` as the set names it ("home", "inventory_2", "lock"). An unknown
// name gives an empty icon and one line on the debug console.
QIcon icon(const QString& materialName, const QColor& color);

// The icon as a `size` x `size` pixmap (logical pixels) for a screen of `dpr`.
QPixmap pixmap(const QString& materialName, const QColor& color, int size, qreal dpr = 1.0);

}  // namespace AppIcons

// `icon` painted as a mask in `color` (icons are drawn in one colour).
QPixmap tintedPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
