#pragma once
// Gives a label one of the theme's text roles ("titleLarge", "bodyMedium"...;
// the application style sheet draws it), or a size, weight and colour of its own.

#include "core/design/app_tone.h"

#include <QColor>

class QLabel;

void setTextRole(QLabel* label, const char* role);
void setTextStyle(QLabel* label, int pixelSize, int weight, const QColor& color);
// The colour of a theme role instead, which follows the theme.
void setTextStyle(QLabel* label, int pixelSize, int weight, AppTone tone);
