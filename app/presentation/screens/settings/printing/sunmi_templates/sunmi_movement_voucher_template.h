#pragma once
// The voucher of one employee movement (advance, repayment, payroll payment,
// overtime, deduction) on the built-in receipt printer; printed twice, the
// second time as the copy.

#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"

#include <qcoro/qcorotask.h>
#include <QString>

class Clock;
class SunmiPrinterService;

struct SunmiEmployeeVoucher {
    QString authorizer{};
    QString businessName{};
    QString currencySymbol{};
    EmployeeModel employee{};
    bool isCopy = false;
    QString note{};
    double amount = 0;
    QString phone{};  // may be empty
    MovementType kind = MovementType::vale;
};

class SunmiMovementVoucherTemplate {
public:
    // "VALE", "ABONO", "NÓMINA", "TIEMPO EXTRA", "DEDUCCIÓN", with " (COPIA)".
    static QString title(MovementType kind, bool isCopy);
    // The figure row: "CANTIDAD:" with hours for overtime, "MONTO:" with the
    // amount for the other kinds.
    static std::pair<QString, QString> figure(const SunmiEmployeeVoucher& voucher);
    // Catches nothing: a failing device call ends it. `clock` gives the
    // printed time.
    static QCoro::Task<void> printVoucher(SunmiPrinterService& printer, SunmiEmployeeVoucher voucher,
                                          const Clock& clock);
};
