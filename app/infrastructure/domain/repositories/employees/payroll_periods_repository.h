#pragma once
// Payroll periods: the open one, the closed ones with their report snapshot,
// and the record of how each report was delivered.

#include "core/state/watched_query.h"
#include "infrastructure/database/tables/employees/payroll_periods_row.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class PayrollPeriodsDao;

class PayrollPeriodsRepository {
public:
    PayrollPeriodsRepository(PayrollPeriodsDao& dao, const Clock& clock) : _dao(dao), _clock(clock) {}

    std::optional<PayrollPeriod> getActivePeriod();
    // Latest start first.
    std::vector<PayrollPeriod> getAllPeriods();
    // Latest end first, again after every change of the table.
    std::unique_ptr<WatchedQuery<std::vector<PayrollPeriod>>> watchClosedPeriods();
    // Starts now, active, with a total of 0.
    void openNewPeriod(const std::optional<QString>& name);
    // One update: end date, status closed, total and snapshot.
    void closePeriod(qint64 id, const QDateTime& endDate, const QString& reportJson, double total);
    void updatePrintStatus(qint64 id, bool success);
    void updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success);

private:
    PayrollPeriodsDao& _dao;
    const Clock& _clock;
};
