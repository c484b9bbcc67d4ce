/*
 * Fills a database with employees and one pay period per calendar month, drawing all random values
 * from one engine seeded by the options, so a build repeats the same data for the same options.
 * The employees go in first, in one transaction, because each movement needs an employee id. Every
 * month then has a transaction of its own that inserts the period, adds the movements while
 * summing their total, and either closes the period or, in the month that reaches the last day,
 * leaves it open. The variant that spans the shop's history takes its first day from the stored
 * fiscal closures, so those must exist beforehand.
 */
#include "support/payroll_data_generator.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"

#include <cmath>
#include <random>
#include <vector>

PayrollDataSummary generatePayrollData(AppDatabase& db, const PayrollDataOptions& options) {
    std::mt19937_64 random(options.seed);
    // Both ends are included, so an index draw must stop at the array's size minus one.
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* kPositions[] = {"Panadero", "Cajera", "Repostera", "Ayudante", "Bodeguero"};
    static const MovementType kTypes[] = {MovementType::vale, MovementType::abono, MovementType::bono,
                                          MovementType::deduccion, MovementType::pagoNomina};
    static const char* kNotes[] = {"Adelanto", "Horas extra", "Préstamo", "Uniforme", "Pago parcial"};

    PayrollDataSummary summary;
    std::vector<qint64> employees;
    // A month before the first day, so that everyone is hired before the first movement.
    const QDateTime hired(options.firstDay.addMonths(-1), QTime(8, 0));
    db.connection().transaction([&] {
        for (int e = 1; e <= options.employees; ++e) {
            EmployeesCompanion values =
                EmployeesCompanion::insert(QStringLiteral("Empleado %1").arg(e, 3, 10, QChar(u'0')));
            // A 2 and the number padded to eight digits: employee 7 gets 200000007.
            values.identification = QStringLiteral("2%1").arg(e, 8, 10, QChar(u'0'));
            values.position = QString::fromUtf8(kPositions[e % std::size(kPositions)]);
            // From 300,000 to 900,000 in steps of 10,000.
            values.baseSalary = double(uniform(30, 90)) * 10000.0;
            values.entryDate = hired;
            values.createdAt = hired;
            employees.push_back(db.employeesDao().insertEmployee(values));
        }
    });
    summary.employees = qint64(employees.size());

    // Periods start on the first of the month whatever day was given: 17 March starts the run on 1
    // March. If that is already past the last day, no period is made and openPeriodId stays 0.
    for (QDate start(options.firstDay.year(), options.firstDay.month(), 1); start <= options.lastDay;
         start = start.addMonths(1)) {
        const QDate end = start.addMonths(1).addDays(-1);
        // The month holding the last day ends on or after it, so exactly one period of a non-empty
        // run stays open.
        const bool last = end >= options.lastDay;
        db.connection().transaction([&] {
            PayrollPeriodsCompanion period =
                PayrollPeriodsCompanion::insert(QDateTime(start, QTime(0, 0)), PeriodStatus::active);
            period.name = QStringLiteral("Planilla %1").arg(start.toString(QStringLiteral("yyyy-MM")));
            const qint64 periodId = db.payrollPeriodsDao().createPeriod(period);
            double total = 0.0;
            for (const qint64 employee : employees) {
                for (int m = 0; m < options.movementsPerPeriod; ++m) {
                    // The upper index is size minus two, which leaves out the final entry,
                    // pagoNomina: with five types the draw is 0 to 3.
                    const MovementType type = kTypes[uniform(0, int(std::size(kTypes)) - 2)];
                    const double amount = double(uniform(1, 50)) * 500.0;
                    EmployeeMovementsCompanion movement =
                        EmployeeMovementsCompanion::insert(employee, periodId, amount, type);
                    movement.note = QString::fromUtf8(kNotes[uniform(0, int(std::size(kNotes)) - 1)]);
                    movement.authorizedBy = QStringLiteral("admin");
                    // The day offset reaches the month's last day: in April it runs from 0 to 29,
                    // and 29 gives the 30th.
                    movement.transactionDate =
                        QDateTime(start.addDays(uniform(0, int(start.daysTo(end)))), QTime(uniform(7, 18), 0));
                    db.employeeMovementsDao().insertMovement(movement);
                    // Bono and abono add, the other types subtract: a bono of 5,000 and a vale of
                    // 2,000 total 3,000.
                    total += type == MovementType::bono || type == MovementType::abono ? amount : -amount;
                }
            }
            summary.movements += qint64(employees.size()) * options.movementsPerPeriod;
            ++summary.periods;
            if (last) {
                summary.openPeriodId = periodId;
            } else {
                // Older periods keep no report copy: the history screens rebuild it.
                PayrollPeriodsCompanion closed;
                closed.endDate = QDateTime(end, QTime(23, 59, 59));
                closed.status = PeriodStatus::closed;
                closed.totalAmount = total;
                db.payrollPeriods().update(closed, QStringLiteral("id = ?"), {periodId});
            }
        });
        if (last) break;
    }
    return summary;
}

PayrollDataSummary generatePayrollOverHistory(AppDatabase& db) {
    // MIN over an empty table is NULL, which holds no integer, so std::get throws when there are
    // no closures.
    const qint64 first = std::get<qint64>(
        db.connection().queryValue(QStringLiteral("SELECT MIN(start_date_time) FROM fiscal_closures")).storage());
    PayrollDataOptions options;
    options.firstDay = QDateTime::fromSecsSinceEpoch(first).date();
    options.lastDay = QDate(2025, 12, 31);
    return generatePayrollData(db, options);
}
