#pragma once
// Payroll periods: the open one, the closed ones with their report snapshot,
// and the record of how each report was delivered.

#include "core/state/watched_query.h"
#include "domain/models/employee_period_history.h"
#include "domain/models/payroll_period_model.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;

class PayrollPeriodsRepository {
public:
    PayrollPeriodsRepository(AppDatabase& database, const Clock& clock) : _database(database), _clock(clock) {}

    std::optional<PayrollPeriodModel> getActivePeriod();
    // Latest start first.
    std::vector<PayrollPeriodModel> getAllPeriods();
    // Latest end first, again after every change of the table.
    std::unique_ptr<WatchedQuery<std::vector<PayrollPeriodModel>>> watchClosedPeriods();
    // Every closed period, latest start first, with the employee's movements
    // of it (none where he has none), again after every change of the periods.
    std::unique_ptr<WatchedQuery<std::vector<EmployeePeriodHistory>>> watchEmployeeHistory(qint64 employeeId);
    // Starts now, active, with a total of 0.
    void openNewPeriod(const std::optional<QString>& name);
    // One update: end date, status closed, total and snapshot.
    void closePeriod(qint64 id, const QDateTime& endDate, const QString& reportJson, double total);
    void updatePrintStatus(qint64 id, bool success);
    void updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success);

private:
    AppDatabase& _database;
    const Clock& _clock;
};
