#pragma once
// What the payroll report reads: the active employees with their movements
// of a period, and the business settings it is printed and e-mailed with.

#include "domain/models/closing_preview_model.h"
#include "domain/models/payroll_period_model.h"
#include "domain/models/payroll_report_data.h"

#include <QDateTime>
#include <QString>

class AppDatabase;

class PayrollReportRepository {
public:
    explicit PayrollReportRepository(AppDatabase& database) : _database(database) {}

    // The active employees with their movements of `period`, cut off at `cutOff`.
    PayrollReportData buildLive(const PayrollPeriodModel& period, const QDateTime& cutOff);
    // The closing report's settings, which also name the report's printer.
    ClosingPreviewModel printSettings();
    // The business e-mail of the general settings, trimmed; empty when none.
    QString businessEmail();

private:
    AppDatabase& _database;
};
