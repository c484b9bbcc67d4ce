#pragma once
// A rounded Material icon as a fixed square label; the icon's name stays on
// it as "iconName" for tests and screenshots.

#include <QColor>

class QLabel;
class QString;
class QWidget;

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent);
