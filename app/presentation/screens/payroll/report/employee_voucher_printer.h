#pragma once
// Where the add-movement form sends a stored movement's voucher. The run's
// printer goes through payroll::MovementPrinterHelper::printTicket with the
// run's services; tests put a recording one in its place.

#include "core/providers/app_context.h"
#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>

struct EmployeeVoucher {
    QString authorizer{};
    QPointer<const QWidget> context{};  // where messages are shown while it is there
    EmployeeModel employee{};
    QString detail{};
    MovementType type = MovementType::vale;
    double amount = 0;
};

class EmployeeVoucherPrinter {
public:
    virtual ~EmployeeVoucherPrinter() = default;
    // Never throws.
    virtual QCoro::Task<void> printTicket(EmployeeVoucher voucher) = 0;
};

extern const Provider<EmployeeVoucherPrinter> employeeVoucherPrinterProvider;
