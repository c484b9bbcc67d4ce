#pragma once
// Small pieces both panes of the payment dialog draw: the "Imprimir" box,
// the badge beside it and the caption over a figure.

#include <QColor>
#include <QString>

class QCheckBox;
class QLabel;
class QWidget;
class PaymentDialogModel;

namespace payment_parts {

// Ticking it sets the model's print flag; `sync` keeps it in step.
QCheckBox* printBox(PaymentDialogModel& model, QWidget* parent);
void sync(QCheckBox* box, const PaymentDialogModel& model);
QLabel* badge(const QString& text, const QColor& color, QWidget* parent);
QLabel* caption(const QString& text, QWidget* parent, int size = 14);

}  // namespace payment_parts
