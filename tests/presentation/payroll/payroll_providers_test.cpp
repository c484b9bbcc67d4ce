/*
 * Tests the payroll providers without any screen, by reading them from the fixture's context and
 * watching their state while movements and periods change. Entries taken with watch() live as long
 * as someone holds them, so each test keeps the returned handle while it compares. Closing goes
 * through the repository, not the notifier; checkActivePeriod() then tells the notifier, and
 * settle() lets providers that follow the tables catch up.
 */
#include "payroll_fixture.h"

#include <gtest/gtest.h>

namespace {

class PayrollProvidersTest : public PayrollFixture {};

// A voucher lowers the salary, a bonus raises it and a payroll payment leaves it alone: 300000 -
// 50000 + 12000 = 262000, with the 10000 not counted.
TEST_F(PayrollProvidersTest, TheSalaryOfThePeriodFollowsItsMovements) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    openPeriod();
    auto salary = context.read(employeeCurrentSalaryProvider).watch(row(ana));
    auto history = context.read(employeeHistoryProvider).watch(ana);
    EXPECT_EQ(*salary->state().value(), 300000);

    move(ana, MovementType::vale, 50000);
    // Moments are stored to the second, so a minute between movements gives each its own time and
    // makes the newest-first order certain.
    clock.advance(60'000);
    move(ana, MovementType::bono, 12000);
    clock.advance(60'000);
    move(ana, MovementType::pagoNomina, 10000);
    EXPECT_EQ(*salary->state().value(), 262000);
    ASSERT_EQ(history->state().value()->size(), 3u);
    EXPECT_EQ(history->state().value()->front().type, MovementType::pagoNomina);
    EXPECT_EQ(history->state().value()->back().type, MovementType::vale);
    EXPECT_EQ(history->state().value()->back().authorizedBy, QStringLiteral("admin"));
}

// The call reports the refusal by returning false instead of throwing, and both watched values
// stay as they were.
TEST_F(PayrollProvidersTest, WithoutAPeriodNothingIsStored) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    auto salary = context.read(employeeCurrentSalaryProvider).watch(row(ana));
    auto history = context.read(employeeHistoryProvider).watch(ana);
    EXPECT_FALSE(context.read(movementsNotifierProvider)
                     .registerMovement(QStringLiteral("admin"), row(ana), QString(), MovementType::vale, 100));
    EXPECT_EQ(count(QStringLiteral("employee_movements")), 0);
    EXPECT_EQ(*salary->state().value(), 300000);
    EXPECT_TRUE(history->state().value()->empty());
}

TEST_F(PayrollProvidersTest, EmptyTextsAreStoredAsEmptyText) {
    const qint64 ana = employee(QStringLiteral("Ana"), 1000);
    openPeriod();
    ASSERT_TRUE(context.read(movementsNotifierProvider)
                    .registerMovement(QString(""), row(ana), QString(""), MovementType::abono, 5));
    // In SQL a NULL is not equal to '', so the row is counted only if both columns hold empty
    // text.
    EXPECT_EQ(count(QStringLiteral("employee_movements"), QStringLiteral("note = '' AND authorized_by = ''")), 1);
}

// The salary starts from the base again because movements count only within the active period:
// 299000 goes back to 300000.
TEST_F(PayrollProvidersTest, ClosingTheStateReturnsEveryoneToTheBaseSalary) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    const qint64 period = openPeriod();
    auto salary = context.read(employeeCurrentSalaryProvider).watch(row(ana));
    auto history = context.read(employeeHistoryProvider).watch(ana);
    move(ana, MovementType::deduccion, 1000);
    ASSERT_EQ(*salary->state().value(), 299000);
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 0);
    // The notifier still holds the closed period until it is told to look again.
    context.read(currentPeriodProvider).checkActivePeriod();
    EXPECT_EQ(*salary->state().value(), 300000);
    EXPECT_TRUE(history->state().value()->empty());
}

// Here a payroll payment counts as positive, unlike in the current salary: -50000 + 10000 + 2000 =
// -38000. A period without movements for the employee is listed too, with a total of 0.
TEST_F(PayrollProvidersTest, PastPeriodsCountPayrollPaymentsAndFollowThePeriods) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    const qint64 first = openPeriod();
    move(ana, MovementType::vale, 50000);
    move(ana, MovementType::pagoNomina, 10000);
    move(ana, MovementType::abono, 2000);
    auto past = context.read(pastEmployeePeriodsProvider).watch(ana);
    EXPECT_TRUE(past->state().value()->empty());

    context.read(payrollRepositoryProvider).closePeriod(first, clock.now(), QStringLiteral("{}"), 0);
    settle();
    ASSERT_EQ(past->state().value()->size(), 1u);
    EXPECT_EQ(past->state().value()->front().netMovementTotal(), -38000);

    // The notifier has to let go of the first period, since opening while one is active would just
    // keep it. The hour added next separates the two starts.
    context.read(currentPeriodProvider).checkActivePeriod();
    clock.advance(3'600'000);
    const qint64 second = openPeriod();
    context.read(payrollRepositoryProvider).closePeriod(second, clock.now(), QStringLiteral("{}"), 0);
    settle();
    ASSERT_EQ(past->state().value()->size(), 2u);
    EXPECT_EQ(past->state().value()->front().period.id, second);
    EXPECT_TRUE(past->state().value()->front().movements.empty());
    EXPECT_EQ(past->state().value()->front().netMovementTotal(), 0);

    // The family's size counts live entries, so releasing the only handle must bring it to 0.
    EXPECT_EQ(context.read(pastEmployeePeriodsProvider).size(), 1);
    past.reset();
    EXPECT_EQ(context.read(pastEmployeePeriodsProvider).size(), 0);
}

TEST_F(PayrollProvidersTest, HistoryEntriesGoWhenNoScreenHoldsThem) {
    const qint64 ana = employee(QStringLiteral("Ana"), 1);
    auto& family = context.read(employeeHistoryProvider);
    auto held = family.watch(ana);
    // A second watch of the same key shares the entry; its temporary handle is gone by the end of
    // the statement, which leaves held as the only owner.
    EXPECT_EQ(family.watch(ana), held);
    held.reset();
    EXPECT_EQ(family.find(ana), nullptr);
}

// The list is read from the provider without a handle, and must pick up the close after the change
// is delivered.
TEST_F(PayrollProvidersTest, TheClosedPeriodsStreamFollowsTheTable) {
    auto& closed = context.read(closedPayrollPeriodsProvider);
    EXPECT_TRUE(closed.state().value()->empty());
    const qint64 period = openPeriod();
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 5);
    settle();
    ASSERT_EQ(closed.state().value()->size(), 1u);
    EXPECT_EQ(closed.state().value()->front().totalAmount, 5);
}

TEST_F(PayrollProvidersTest, EmployeesKeepWhatAChangeSetDoesNotCarry) {
    const qint64 ana = employee(QStringLiteral("Ana"), 1000);
    EmployeesNotifier& employees = context.read(employeesProvider);
    ASSERT_EQ(employees.state().size(), 1u);
    const QDateTime created = employees.state().front().createdAt;
    // Deactivated first, so the flag differs from that of a new employee and an edit that reset it
    // would show.
    employees.deactivateEmployee(ana);
    // Only the id and name are set; fields left out of a change set must keep their stored values.
    EmployeeChanges edit;
    edit.id = ana;
    edit.name = QStringLiteral("Ana María");
    employees.updateEmployee(edit);
    ASSERT_EQ(employees.state().size(), 1u);
    EXPECT_EQ(employees.state().front().name, QStringLiteral("Ana María"));
    EXPECT_FALSE(employees.state().front().isActive);
    EXPECT_EQ(employees.state().front().createdAt, created);
}

// The refusal arrives as an exception, and neither the notifier's list nor the table may lose the
// employee.
TEST_F(PayrollProvidersTest, AnEmployeeWithMovementsCannotBeDeleted) {
    const qint64 ana = employee(QStringLiteral("Ana"), 1000);
    openPeriod();
    move(ana, MovementType::vale, 10);
    EmployeesNotifier& employees = context.read(employeesProvider);
    EXPECT_ANY_THROW(employees.hardDeleteEmployee(ana));
    EXPECT_EQ(employees.state().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("employees")), 1);
}

// The second call is ignored completely: the id and the name stay, even though it passes no name.
TEST_F(PayrollProvidersTest, OpeningTwiceKeepsOnePeriod) {
    const qint64 id = openPeriod();
    context.read(currentPeriodProvider).openPeriod(std::nullopt);
    EXPECT_EQ(count(QStringLiteral("payroll_periods")), 1);
    EXPECT_EQ(context.read(currentPeriodProvider).state()->id, id);
    EXPECT_EQ(context.read(currentPeriodProvider).state()->startDate, wholeSeconds(clock.now()));
    EXPECT_EQ(context.read(currentPeriodProvider).state()->name, QStringLiteral("Diciembre"));
}

}  // namespace
