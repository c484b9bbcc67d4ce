/*
 * Builds small widgets owned by the parent they are given and ties the print box to the model. A
 * tick goes to setPrintReceipt, and sync brings the model's flag back to a box.
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog_parts.h"

#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/status_chip.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

namespace payment_parts {

QCheckBox* printBox(PaymentDialogModel& model, QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("Imprimir"), parent);
    box->setObjectName(QStringLiteral("paymentPrint"));
    // A click must not take the keyboard focus away from the amount field.
    box->setFocusPolicy(Qt::NoFocus);
    box->setCursor(Qt::PointingHandCursor);
    box->setChecked(model.printReceipt());
    // With the model as context, the connection ends when either object is destroyed.
    QObject::connect(box, &QCheckBox::toggled, &model, [&model](bool on) { model.setPrintReceipt(on); });
    return box;
}

void sync(QCheckBox* box, const PaymentDialogModel& model) {
    // Without the blocker, setChecked would emit toggled and call setPrintReceipt, which emits
    // changed and requests the focus again.
    const QSignalBlocker quiet(box);
    box->setChecked(model.printReceipt());
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setChipLook(label,
                {.ink = color, .fill = look::withOpacity(color, 0.12), .radius = 8, .paddingY = 3, .fontSize = 12});
    return label;
}

QLabel* caption(const QString& text, QWidget* parent, int size) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 600;").arg(size));
    return label;
}

}  // namespace payment_parts
