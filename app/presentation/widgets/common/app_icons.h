#pragma once
// The few line icons the shared controls draw, painted in one colour.

#include <QColor>
#include <QIcon>
#include <QPixmap>

enum class AppIcon { info, success, error, mail, done, chat, warning, lock, exit, store, eye };

QIcon appIcon(AppIcon icon, const QColor& color);

// `icon` painted as a mask in `color` (icons are drawn in one colour).
QPixmap tintedPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);

// The rounded Material icons by their Material name ("home", "print").
class AppIcons {
public:
    static QIcon icon(const QString& materialName, const QColor& color);
    static QPixmap pixmap(const QString& materialName, const QColor& color, int size, qreal dpr = 1.0);
};
