#pragma once
// Colours the shared controls draw with, read from the widget's palette so
// that the theme's palette drives them. Roles the palette lacks (success,
// error, border with alpha) are fixed here until the theme supplies them.

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

namespace look {

QColor primary(const QWidget* widget);
QColor onPrimary(const QWidget* widget);
QColor surface(const QWidget* widget);
QColor onSurface(const QWidget* widget);
QColor cardSurface(const QWidget* widget);
QColor border(const QWidget* widget);
QColor muted(const QWidget* widget);
QColor success(const QWidget* widget);
QColor error(const QWidget* widget);
bool isDark(const QWidget* widget);

// `color` with its alpha replaced by `opacity` (0..1).
QColor withOpacity(QColor color, double opacity);

// The style rules of the shared controls, keyed on object names and the
// "variant"/"kind" properties; the theme's style sheet may include or replace them.
QString sharedControlsStyleSheet();

// Palette, font and style sheet for the whole application until the theme
// provides its own.
void installInterimLook(QApplication& application);

}  // namespace look
