/*
 * Tests the storage of employees, their movements and the payroll periods that group them. A
 * movement needs both an employee and a period, so the fixture's helpers create those first and
 * return their ids. The tests then check the net sum per period, what an edit or a deletion may
 * change, and how closing a period and recording its delivery reach a watched query.
 */
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "staff_database_test.h"

#include <QSignalSpy>

namespace {

class PayrollDaosTest : public StaffDatabaseTest {
protected:
    qint64 employee(const QString& name = QStringLiteral("Ana Mora")) {
        EmployeesCompanion values = EmployeesCompanion::insert(name);
        // A date well in the past, so an edit that stamped the row again would show when createdAt
        // is compared.
        values.createdAt = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
        return db.employeesDao().insertEmployee(values);
    }
    // Periods start out active and several may be open at once. Two calls with the default start,
    // like june and july below, differ only by id.
    qint64 period(const QDateTime& start = QDateTime(QDate(2024, 6, 1), QTime(8, 0))) {
        return db.payrollPeriodsDao().createPeriod(PayrollPeriodsCompanion::insert(start, PeriodStatus::active));
    }
    // Amounts are passed as positive numbers; the type decides whether they add or subtract.
    void move(qint64 employeeId, qint64 periodId, MovementType type, double amount, const QDateTime& when) {
        auto values = EmployeeMovementsCompanion::insert(employeeId, periodId, amount, type);
        values.transactionDate = when;
        db.employeeMovementsDao().insertMovement(values);
    }
    PayrollPeriod stored(qint64 id) { return *db.payrollPeriods().selectSingle(QStringLiteral("WHERE id = ?"), {id}); }
};

TEST_F(PayrollDaosTest, NetImpactAddsAndSubtractsByTypeWithinOnePeriod) {
    const qint64 ana = employee(), june = period(), july = period();
    const QDateTime day(QDate(2024, 6, 3), QTime(10, 0));
    // With no movements the sum is 0.0, not an error or an absent value.
    EXPECT_EQ(db.employeeMovementsDao().getNetSalaryImpact(ana, june), 0.0);
    move(ana, june, MovementType::vale, 10000, day);
    move(ana, june, MovementType::abono, 2000, day.addDays(1));
    move(ana, june, MovementType::pagoNomina, 150000, day.addDays(2));
    move(ana, june, MovementType::bono, 7500, day.addDays(3));
    move(ana, june, MovementType::deduccion, 500, day.addDays(4));
    move(ana, july, MovementType::bono, 99999, day);

    // bono 7500 and abono 2000 add, vale 10000 and deduccion 500 subtract: 9500 - 10500 = -1000.
    // pagoNomina does not count, and neither does the 99999 in the other period.
    EXPECT_EQ(db.employeeMovementsDao().getNetSalaryImpact(ana, june), -1000.0);
    const auto listed = db.employeeMovementsDao().getMovementsByEmployeeAndPeriod(ana, june);
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed.front().type, MovementType::deduccion);  // newest first
    EXPECT_EQ(listed.back().type, MovementType::vale);
}

TEST_F(PayrollDaosTest, DeactivationSticksThroughEditsAndMovementsBlockDeletion) {
    const qint64 ana = employee(), luis = employee(QStringLiteral("Luis Solís"));
    EXPECT_EQ(db.employeesDao().deactivateEmployee(ana), 1);
    const Employee deactivated = db.employeesDao().getAllEmployees().front();
    EXPECT_FALSE(deactivated.isActive);
    ASSERT_TRUE(deactivated.exitDate.has_value());
    // The exit date is taken from the clock during the call, so a few seconds of difference are
    // allowed.
    EXPECT_LE(std::abs(deactivated.exitDate->secsTo(QDateTime::currentDateTime())), 5);

    // Neither isActive nor createdAt is set in this edit, so the update has to keep the stored
    // ones; otherwise saving a new salary would bring a deactivated employee back.
    EmployeesCompanion edit = EmployeesCompanion::insert(QStringLiteral("Ana Mora Vargas"));
    edit.id = ana;
    edit.baseSalary = 350000.0;
    EXPECT_TRUE(db.employeesDao().updateEmployee(edit));
    // Other columns may be left out of an update, but not the name: without it the call throws.
    EmployeesCompanion nameless;
    nameless.id = ana;
    EXPECT_THROW(db.employeesDao().updateEmployee(nameless), InvalidDataError);

    const auto active = db.employeesDao().getActiveEmployees();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front().id, luis);
    const Employee edited = db.employeesDao().getAllEmployees().front();
    EXPECT_EQ(edited.name, QStringLiteral("Ana Mora Vargas"));
    EXPECT_FALSE(edited.isActive);
    EXPECT_EQ(edited.createdAt, deactivated.createdAt);

    // This movement refers to Luis, so the database refuses to delete him, while Ana, who has
    // none, can still be deleted at the end.
    move(luis, period(), MovementType::vale, 100, QDateTime::currentDateTime());
    EXPECT_THROW(db.employeesDao().deleteEmployeeForever(luis), SqliteError);
    EXPECT_EQ(db.employeesDao().getAllEmployees().size(), 2u);
    EXPECT_EQ(db.employeesDao().deleteEmployeeForever(ana), 1);
}

TEST_F(PayrollDaosTest, ClosedPeriodsAreWatchedAndDeliveryOutcomesKeepTheirHistory) {
    const qint64 first = period(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    const qint64 second = period(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    EXPECT_EQ(db.payrollPeriodsDao().getActivePeriod()->id, first);  // several open: the first by id
    EXPECT_EQ(db.payrollPeriodsDao().getAllPeriods().front().id, second);

    const auto closed = db.payrollPeriodsDao().watchClosedPeriods();
    // The query already holds its first result before any signal; the spy counts only the changes
    // after this point.
    QSignalSpy published(closed.get(), &WatchedQueryBase::changed);
    EXPECT_TRUE(closed->value()->empty());
    db.payrollPeriodsDao().closePeriod(first, QDateTime(QDate(2024, 5, 31), QTime(18, 0)), QStringLiteral("{}"), 5.5);
    db.payrollPeriodsDao().closePeriod(second, QDateTime(QDate(2024, 6, 30), QTime(18, 0)), std::nullopt, 7.0);
    EXPECT_EQ(published.count(), 2);
    ASSERT_EQ(closed->value()->size(), 2u);
    EXPECT_EQ(closed->value()->front().id, second);  // most recently closed first
    EXPECT_EQ(stored(first).reportJson, QStringLiteral("{}"));
    EXPECT_EQ(stored(first).totalAmount, 5.5);
    // Both periods are closed by now, so there is no active one and the result is empty.
    EXPECT_FALSE(db.payrollPeriodsDao().getActivePeriod().has_value());

    EXPECT_EQ(db.payrollPeriodsDao().updatePrintStatus(first, true), 1);
    const auto printedAt = stored(first).printedAt;
    ASSERT_TRUE(printedAt.has_value());
    // A failed reprint changes the status but keeps the time of the earlier success, hence the
    // comparison with the value saved above.
    db.payrollPeriodsDao().updatePrintStatus(first, false);
    EXPECT_EQ(stored(first).printStatus, QStringLiteral("failed"));
    EXPECT_EQ(stored(first).printedAt, printedAt);

    db.payrollPeriodsDao().updateEmailStatus(first, QStringLiteral("Sin conexión"), false);
    EXPECT_EQ(stored(first).emailError, QStringLiteral("Sin conexión"));
    EXPECT_FALSE(stored(first).emailSentAt.has_value());
    // Success clears the stored error, and the message passed along with it is not kept.
    db.payrollPeriodsDao().updateEmailStatus(first, QStringLiteral("ignorado"), true);
    EXPECT_EQ(stored(first).emailStatus, QStringLiteral("sent"));
    EXPECT_FALSE(stored(first).emailError.has_value());
    EXPECT_TRUE(stored(first).emailSentAt.has_value());
    // Two closings, two print updates and two e-mail updates make 6, so delivery changes republish
    // the list of closed periods as well.
    EXPECT_EQ(published.count(), 6);
    // An unknown id is not an error here: the call reports 0 changed rows.
    EXPECT_EQ(db.payrollPeriodsDao().updatePrintStatus(9999, true), 0);
}

}  // namespace
