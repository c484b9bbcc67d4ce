/*
 * Assembles the payroll report from live data: for each active employee it reads the movements of
 * the period, turns them into variant maps and adds salary and net impact to the payroll total.
 * The business details from the closing settings are added last. The map keys are plain strings,
 * so whoever reads the report must use exactly these names.
 */
#include "infrastructure/domain/repositories/employees/payroll_report_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"

#include <QVariantMap>

namespace {

// Indexed by the integer value of MovementType, so the labels must stay in the order of the enum.
// A new enumerator needs a label here, or the index runs past the array.
const QString kMovementLabels[] = {QStringLiteral("Vale"), QStringLiteral("Abono"), QStringLiteral("Pago Nómina"),
                                   QStringLiteral("Extra"), QStringLiteral("Deducción")};

// A missing text becomes a null QVariant, which stays distinct from a text that is present but
// empty.
QVariant textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

QVariantMap movementEntry(const EmployeeMovement& movement) {
    QVariantMap entry;
    entry.insert(QStringLiteral("date"), movement.transactionDate);
    entry.insert(QStringLiteral("type"), kMovementLabels[static_cast<int>(movement.type)]);
    entry.insert(QStringLiteral("note"), textOrNull(movement.note));
    entry.insert(QStringLiteral("auth"), textOrNull(movement.authorizedBy));
    entry.insert(QStringLiteral("amount"), movement.amount);
    // The amount above keeps its stored value; this flag is what marks the two types that count as
    // deductions.
    entry.insert(QStringLiteral("isNegative"),
                 movement.type == MovementType::vale || movement.type == MovementType::deduccion);
    return entry;
}

}  // namespace

PayrollReportData PayrollReportRepository::buildLive(const PayrollPeriodModel& period, const QDateTime& cutOff) {
    PayrollReportData data;
    data.periodId = period.id;
    data.startDate = period.startDate;
    // The cut-off is recorded as the end date; which movements are listed is decided by the
    // employee and the period id alone.
    data.endDate = cutOff;
    for (const Employee& employee : _database.employeesDao().getActiveEmployees()) {
        // One read serves the list and the sum.
        const std::vector<EmployeeMovement> stored =
            _database.employeeMovementsDao().getMovementsByEmployeeAndPeriod(employee.id, period.id);
        const double net = netSalaryImpact(stored);
        QVariantList movements;
        movements.reserve(qsizetype(stored.size()));
        for (const EmployeeMovement& movement : stored) movements.push_back(movementEntry(movement));
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), employee.name);
        // Unlike a movement's note, a missing position becomes an empty string, not a null.
        entry.insert(QStringLiteral("position"), employee.position.value_or(QString()));
        entry.insert(QStringLiteral("baseSalary"), employee.baseSalary);
        entry.insert(QStringLiteral("netImpactRaw"), net);
        // A base salary of 1000 with a net impact of -150 gives a final pay of 850, and the total
        // below grows by the same 850. Nothing is clamped: a negative impact larger than the
        // salary gives a negative pay and lowers the total.
        entry.insert(QStringLiteral("finalPay"), employee.baseSalary + net);
        entry.insert(QStringLiteral("movements"), movements);
        entry.insert(QStringLiteral("employeeId"), qlonglong(employee.id));
        data.totalPayroll += employee.baseSalary + net;
        data.employees.push_back(entry);
    }
    const ClosingPreviewModel settings = printSettings();
    // Only the name has a fallback; address and phone are passed on even when empty.
    data.businessName = settings.businessName.isEmpty() ? QStringLiteral("Tolvano POS") : settings.businessName;
    data.address = settings.address;
    data.phone = settings.phone;
    return data;
}

ClosingPreviewModel PayrollReportRepository::printSettings() { return _database.closingSettingsDao().getSettings(); }

QString PayrollReportRepository::businessEmail() {
    // Trimming comes after the fallback, so a missing address and one made of blanks both end up
    // empty.
    return _database.generalSettingsDao().getSettings().businessEmail.value_or(QString()).trimmed();
}
