#pragma once
// The icons of a password field: a lock in front and, at its end, an eye that
// shows or hides the text, crossed out while the text is hidden.

#include <QColor>

class QAction;
class QLineEdit;

// Returns the eye's action; pressing it toggles the field's echo mode.
QAction* addPasswordFieldIcons(QLineEdit* field, const QColor& lockColor, const QColor& eyeColor);
