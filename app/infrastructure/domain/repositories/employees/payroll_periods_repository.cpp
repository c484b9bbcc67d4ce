#include "infrastructure/domain/repositories/employees/payroll_periods_repository.h"

#include "core/clock.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"

std::optional<PayrollPeriod> PayrollPeriodsRepository::getActivePeriod() { return _dao.getActivePeriod(); }

std::vector<PayrollPeriod> PayrollPeriodsRepository::getAllPeriods() { return _dao.getAllPeriods(); }

std::unique_ptr<WatchedQuery<std::vector<PayrollPeriod>>> PayrollPeriodsRepository::watchClosedPeriods() {
    return _dao.watchClosedPeriods();
}

void PayrollPeriodsRepository::openNewPeriod(const std::optional<QString>& name) {
    PayrollPeriodsCompanion period = PayrollPeriodsCompanion::insert(_clock.now(), PeriodStatus::active);
    period.name = name;
    period.totalAmount = 0.0;
    _dao.createPeriod(period);
}

void PayrollPeriodsRepository::closePeriod(qint64 id, const QDateTime& endDate, const QString& reportJson,
                                           double total) {
    _dao.closePeriod(id, endDate, reportJson, total);
}

void PayrollPeriodsRepository::updatePrintStatus(qint64 id, bool success) { _dao.updatePrintStatus(id, success); }

void PayrollPeriodsRepository::updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success) {
    _dao.updateEmailStatus(id, error, success);
}
