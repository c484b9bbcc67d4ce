#pragma once
// The header the production dialogs share: a tinted icon badge (none for an
// empty name), the title with the line under it, and the close button that
// dismisses the dialog's layer.

class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

QHBoxLayout* productionDialogHeader(QWidget* dialog, const QString& badgeIcon, QLabel* title, QLabel* subtitle,
                                    const QString& closeObjectName);
