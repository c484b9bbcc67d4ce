#pragma once
// The "x" in a dialog's header: it dismisses the dialog layer the dialog is
// shown in.

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

QToolButton* dialogCloseButton(QWidget* dialog, const QString& objectName, const QColor& color, int iconSize);
