#pragma once
// Employees with a pay period a month over the shop's history, each period
// with its movements; every period closed but the last, which stays open.

#include <QDate>
#include <QtGlobal>

class AppDatabase;

struct PayrollDataOptions {
    int employees = 200;
    int movementsPerPeriod = 25;  // per employee
    QDate firstDay;
    QDate lastDay;
    unsigned seed = 20251231;
};

struct PayrollDataSummary {
    qint64 employees = 0;
    qint64 periods = 0;
    qint64 movements = 0;
    qint64 openPeriodId = 0;
};

PayrollDataSummary generatePayrollData(AppDatabase& db, const PayrollDataOptions& options);

// The periods from the month of the shop's first closure to the end of 2025.
PayrollDataSummary generatePayrollOverHistory(AppDatabase& db);
