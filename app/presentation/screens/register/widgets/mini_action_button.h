#pragma once
// The small outlined action beside the opening amount of the closing and
// shift counts ("Agregar", "Retirar", "Factura acumulada"): an icon, a label
// and, when asked for, a filled badge that stays hidden until it has a text.

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

QPushButton* miniActionButton(const QString& icon, const QString& label, const QColor& color, QWidget* parent,
                              QLabel** badge = nullptr);
