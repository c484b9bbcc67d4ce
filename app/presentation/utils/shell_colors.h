#pragma once
// The colours the shell's screens draw with, read from the theme in force.

#include <QColor>

class QWidget;

namespace look {
QColor primary(const QWidget* = nullptr);
QColor onPrimary(const QWidget* = nullptr);
QColor surface(const QWidget* = nullptr);
QColor onSurface(const QWidget* = nullptr);
QColor border(const QWidget* = nullptr);
QColor muted(const QWidget* = nullptr);
QColor success(const QWidget* = nullptr);
QColor warning(const QWidget* = nullptr);
QColor error(const QWidget* = nullptr);
QColor onError(const QWidget* = nullptr);
bool isDark(const QWidget* = nullptr);
// `color` with its alpha replaced by `opacity` (0..1).
QColor withOpacity(QColor color, double opacity);
}  // namespace look
