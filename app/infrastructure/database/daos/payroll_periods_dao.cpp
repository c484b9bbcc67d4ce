/*
 * Stores pay periods and finds them by status, which moves from active to closed. Each of the
 * three changes after creation fills a companion with just the columns it means to write and
 * passes it to _update, which matches the row by id alone. Columns left unset keep their stored
 * values.
 */
#include "infrastructure/database/daos/payroll_periods_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"

namespace {
// The status column is compared with the enum's numeric value, so renumbering PeriodStatus would
// change which stored rows these queries match.
constexpr int activePosition = static_cast<int>(PeriodStatus::active);
constexpr int closedPosition = static_cast<int>(PeriodStatus::closed);
}  // namespace

qint64 PayrollPeriodsDao::createPeriod(const PayrollPeriodsCompanion& period) {
    return database().payrollPeriods().insert(period);
}

std::optional<PayrollPeriod> PayrollPeriodsDao::getActivePeriod() {
    return database().payrollPeriods().selectSingle(QStringLiteral("WHERE \"status\" = ? LIMIT 1"), {activePosition});
}

std::vector<PayrollPeriod> PayrollPeriodsDao::getAllPeriods() {
    return database().payrollPeriods().select(QStringLiteral("ORDER BY \"start_date\" DESC"));
}

// The callback captures this DAO, so the DAO must outlive the returned query.
std::unique_ptr<WatchedQuery<std::vector<PayrollPeriod>>> PayrollPeriodsDao::watchClosedPeriods() {
    return std::make_unique<WatchedQuery<std::vector<PayrollPeriod>>>(database().connection().bus(),
                                                                      TableSet{QStringLiteral("payroll_periods")},
                                                                      [this] { return getClosedPeriods(); });
}

std::vector<PayrollPeriod> PayrollPeriodsDao::getClosedPeriods() {
    return database().payrollPeriods().select(QStringLiteral("WHERE \"status\" = ? ORDER BY \"end_date\" DESC"),
                                              {closedPosition});
}

// End date, status, total and report go out in one update, so no reader finds a closed period
// without its figures.
int PayrollPeriodsDao::closePeriod(qint64 id, const QDateTime& endDate, const std::optional<QString>& reportJson,
                                   double totalAmount) {
    PayrollPeriodsCompanion changes;
    changes.endDate = endDate;
    changes.status = PeriodStatus::closed;
    changes.totalAmount = totalAmount;
    changes.reportJson = reportJson;
    return _update(id, changes);
}

int PayrollPeriodsDao::updatePrintStatus(qint64 id, bool success) {
    PayrollPeriodsCompanion changes;
    changes.printStatus = success ? QStringLiteral("printed") : QStringLiteral("failed");
    if (success) changes.printedAt = Clock::system().now();
    return _update(id, changes);
}

int PayrollPeriodsDao::updateEmailStatus(qint64 id, const std::optional<QString>& error, bool success) {
    PayrollPeriodsCompanion changes;
    if (success) {
        changes.emailStatus = QStringLiteral("sent");
        changes.emailSentAt = Clock::system().now();
        // Assigning an empty value writes NULL. Leaving the column unset, as emailSentAt is after
        // a failure, would keep the old content.
        changes.emailError = std::nullopt;
    } else {
        changes.emailStatus = QStringLiteral("failed");
        changes.emailError = error;
    }
    return _update(id, changes);
}

// The result is 0 when no period has the id.
int PayrollPeriodsDao::_update(qint64 id, const PayrollPeriodsCompanion& changes) {
    return database().payrollPeriods().update(changes, QStringLiteral("\"id\" = ?"), {id});
}
