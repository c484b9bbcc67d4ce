#pragma once
// Everything stored about one salary movement, read only: the kind on a
// tint of its colour, the amount, the date, who authorised it, the note and
// its reference.

#include "domain/models/employee_movement_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class EmployeeMovementDetailDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    inline static const QString kNoNote = QStringLiteral("Sin observaciones registradas");

    EmployeeMovementDetailDialog(EmployeeMovementModel movement, QColor color, QString icon, QString title,
                                 QString amountText, QWidget* parent = nullptr);

    static QCoro::Task<void> show(QWidget* context, EmployeeMovementModel movement, QColor color, QString icon,
                                  QString title, QString amountText);
};
