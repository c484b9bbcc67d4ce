/*
 * Swaps the database, clock and timers behind an AppContext for the fixture's own, so whatever a
 * test reads through context works on db and on time that the test moves by hand. Employees are
 * written straight through the DAO, while periods and movements go through the notifiers, with
 * row() turning a stored id into the model they take. A period has to be open before move() is
 * called, because registering without one is refused.
 */
#pragma once
// A fresh shop database with the payroll's providers over it on manual time.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "support/screen_driver.h"

#include <QCoreApplication>

class PayrollFixture : public StaffDatabaseTest, protected test_support::ScreenKit {
public:
    PayrollFixture() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    }

    qint64 employee(const QString& name, double baseSalary, std::optional<QString> position = std::nullopt) {
        EmployeesCompanion values = EmployeesCompanion::insert(name);
        values.baseSalary = baseSalary;
        values.position = position;
        return db.employeesDao().insertEmployee(values);
    }
    // Reads the table again on each call, so the model reflects the latest stored values; an
    // unknown id throws.
    EmployeeModel row(qint64 id) {
        for (const EmployeeModel& e : context.read(employeesRepositoryProvider).getAllEmployees())
            if (e.id == id) return e;
        throw std::runtime_error("no employee");
    }
    qint64 openPeriod() {
        CurrentPeriodNotifier& period = context.read(currentPeriodProvider);
        period.openPeriod(QStringLiteral("Diciembre"));
        return period.state()->id;
    }
    // ASSERT_TRUE needs a void function, and its failure leaves only move(), not the test that
    // called it.
    void move(qint64 employeeId, MovementType type, double amount) {
        ASSERT_TRUE(
            context.read(movementsNotifierProvider)
                .registerMovement(QStringLiteral("admin"), row(employeeId), QStringLiteral("nota"), type, amount));
    }
    // The database keeps moments to the second.
    static QDateTime wholeSeconds(const QDateTime& moment) {
        // Drops the milliseconds, so 18:30:05.250 becomes 18:30:05 and can be compared with a
        // stored moment.
        return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch());
    }
    // Lets the change bus deliver what the last commit touched.

    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(18, 30, 5, 250))};
    ManualTimers timers{&clock};
    // Declared last, so it is destroyed first, while the clock and timers its overrides refer to
    // still exist.
    AppContext context;
};
