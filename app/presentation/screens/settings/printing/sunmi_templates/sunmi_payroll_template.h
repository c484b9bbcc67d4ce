#pragma once
// The payroll period report on the built-in receipt printer.

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <QVariantList>

class SunmiPrinterService;

struct SunmiPayrollReport {
    QString address{};  // may be empty
    QString businessName{};
    // Maps with "name", "position", "baseSalary", "finalPay" and "movements"
    // (maps with "type", "note", "amount", "isNegative" and "date"; a date
    // given as a QDateTime is printed under its row).
    QVariantList employees{};
    QDateTime endDate{};
    qint64 periodId = 0;
    QString phone{};  // may be empty
    double total = 0;
    QDateTime startDate{};
};

class SunmiPayrollTemplate {
public:
    // Catches nothing: a failing device call ends it.
    static QCoro::Task<void> printPayroll(SunmiPrinterService& printer, SunmiPayrollReport report);
};
