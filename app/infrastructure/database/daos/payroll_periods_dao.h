#pragma once
// Pay periods: the open one, the closed ones with their report snapshot, and
// how each closed period's report was delivered.

#include "core/state/watched_query.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/employees/payroll_periods_row.h"

#include <memory>
#include <optional>
#include <vector>

class PayrollPeriodsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    qint64 createPeriod(const PayrollPeriodsCompanion& period);
    // With several open periods, the first by id.
    std::optional<PayrollPeriod> getActivePeriod();
    // Newest start first.
    std::vector<PayrollPeriod> getAllPeriods();
    // Most recently closed first.
    std::vector<PayrollPeriod> getClosedPeriods();
    // The closed periods, most recently closed first, again after each
    // commit that touches the table.
    std::unique_ptr<WatchedQuery<std::vector<PayrollPeriod>>> watchClosedPeriods();
    int closePeriod(qint64 id, const QDateTime& endDate, const std::optional<QString>& reportJson, double totalAmount);
    // A failure keeps the moment of the last successful print.
    int updatePrintStatus(qint64 id, bool success);
    // A success clears the last error, whatever text is given.
    int updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success);

private:
    int _update(qint64 id, const PayrollPeriodsCompanion& changes);
};
