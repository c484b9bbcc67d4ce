/*
 * Reads and writes payroll periods through their DAO and turns rows into domain models. Plain
 * reads answer once, while the two watch methods tie a read to the connection's change bus so that
 * it runs again when payroll_periods changes. An employee's history joins two sources: the closed
 * periods and, for each, the movements read through EmployeeMovementsRepository.
 */
#include "infrastructure/domain/repositories/employees/payroll_periods_repository.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/domain/repositories/employees/employee_movements_repository.h"

namespace {

// Filled by position, so the order must match PayrollPeriodModel; the text and status columns near
// the end are easy to swap.
PayrollPeriodModel modelOf(const PayrollPeriod& row) {
    return {row.id,         row.name,        row.startDate,   row.endDate,    row.status,      row.totalAmount,
            row.reportJson, row.emailStatus, row.emailSentAt, row.emailError, row.printStatus, row.printedAt};
}

std::vector<PayrollPeriodModel> modelsOf(const std::vector<PayrollPeriod>& rows) {
    std::vector<PayrollPeriodModel> periods;
    for (const PayrollPeriod& row : rows) periods.push_back(modelOf(row));
    return periods;
}

}  // namespace

std::optional<PayrollPeriodModel> PayrollPeriodsRepository::getActivePeriod() {
    const std::optional<PayrollPeriod> active = _database.payrollPeriodsDao().getActivePeriod();
    if (!active) return std::nullopt;
    return modelOf(*active);
}

std::vector<PayrollPeriodModel> PayrollPeriodsRepository::getAllPeriods() {
    return modelsOf(_database.payrollPeriodsDao().getAllPeriods());
}

std::unique_ptr<WatchedQuery<std::vector<PayrollPeriodModel>>> PayrollPeriodsRepository::watchClosedPeriods() {
    // The read captures this, so the repository and its database must outlive the returned query.
    return std::make_unique<WatchedQuery<std::vector<PayrollPeriodModel>>>(
        _database.connection().bus(), TableSet{QStringLiteral("payroll_periods")},
        [this] { return modelsOf(_database.payrollPeriodsDao().getClosedPeriods()); });
}

std::unique_ptr<WatchedQuery<std::vector<EmployeePeriodHistory>>> PayrollPeriodsRepository::watchEmployeeHistory(
    qint64 employeeId) {
    // Only payroll_periods is watched: a commit that touches nothing but movements does not run
    // this read again.
    return std::make_unique<WatchedQuery<std::vector<EmployeePeriodHistory>>>(
        _database.connection().bus(), TableSet{QStringLiteral("payroll_periods")}, [this, employeeId] {
            // Built anew for each run at little cost, as it holds no more than a reference to the
            // DAO.
            EmployeeMovementsRepository movements(_database.employeeMovementsDao());
            std::vector<EmployeePeriodHistory> history;
            // Filters the full list instead of asking for the closed periods because the two come
            // in different orders: this one by start, the other by end. Each closed period costs
            // one more query, so 24 closed periods take 25 reads.
            for (const PayrollPeriodModel& period : getAllPeriods()) {
                if (period.status != PeriodStatus::closed) continue;
                history.push_back(EmployeePeriodHistory{period, movements.getMovements(employeeId, period.id)});
            }
            return history;
        });
}

void PayrollPeriodsRepository::openNewPeriod(const std::optional<QString>& name) {
    // The start is taken from the injected clock, so it follows whatever time that clock gives.
    PayrollPeriodsCompanion period = PayrollPeriodsCompanion::insert(_clock.now(), PeriodStatus::active);
    period.name = name;
    period.totalAmount = 0.0;
    _database.payrollPeriodsDao().createPeriod(period);
}

// End date, snapshot and total are stored as handed over and not recomputed from the movements, so
// the caller must take all three from the same report.
void PayrollPeriodsRepository::closePeriod(qint64 id, const QDateTime& endDate, const QString& reportJson,
                                           double total) {
    _database.payrollPeriodsDao().closePeriod(id, endDate, reportJson, total);
}

void PayrollPeriodsRepository::updatePrintStatus(qint64 id, bool success) {
    _database.payrollPeriodsDao().updatePrintStatus(id, success);
}

void PayrollPeriodsRepository::updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success) {
    _database.payrollPeriodsDao().updateEmailStatus(id, error, success);
}
