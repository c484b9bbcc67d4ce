#pragma once
// The lines settings cards are made of: wrapped plain text in a size, weight
// and colour of its own, and the one-pixel rule between rows.

#include "core/design/app_tone.h"

#include <QColor>

class QFrame;
class QLabel;
class QString;
class QWidget;

// `name` becomes the label's object name.
QLabel* wrappedText(const QString& content, int pixelSize, int weight, const QColor& color, QWidget* parent,
                    const char* name = nullptr);
// In the colour of a theme role, which follows the theme.
QLabel* wrappedText(const QString& content, int pixelSize, int weight, AppTone tone, QWidget* parent,
                    const char* name = nullptr);
// In the theme's border colour.
QFrame* dividerLine(QWidget* parent);
