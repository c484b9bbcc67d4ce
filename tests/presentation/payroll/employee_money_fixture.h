/*
 * Seeds employees, periods and movements and opens an employee's money window for the tests built
 * on it. Data goes in by two routes: employee, closedPeriod and pastMove write through the DAOs,
 * while openPeriod and move go through the providers the screens read. An employee has to be
 * stored first, because move and openModal look the row up again by its id. Steps that may leave
 * queued work end in settle(), so a test can read widgets and tables straight after the call.
 */
#pragma once
// One employee's money screens in a window with a dialog host and a toast,
// over a fresh database with the real session and payroll providers, on
// manual time. Vouchers go to a recording printer.

#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/financial/employee_financial_modal.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/screens/payroll/report/employee_voucher_printer.h"
#include "presentation/users/users_screens_fixture.h"

#include <list>
#include <vector>

// The coroutine has no await, so the voucher is already in printed, in call order, when the call
// returns.
class RecordingEmployeeVoucherPrinter final : public EmployeeVoucherPrinter {
public:
    QCoro::Task<void> printTicket(EmployeeVoucher voucher) override {
        printed.push_back(std::move(voucher));
        co_return;
    }
    std::vector<EmployeeVoucher> printed;
};

class EmployeeMoneyTest : public UsersScreensTest {
protected:
    // The context borrows the printer member instead of owning it, so a test can inspect printed
    // directly. The override is in place before the window is shown.
    EmployeeMoneyTest() {
        context.override(employeeVoucherPrinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<EmployeeVoucherPrinter>(printer); });
        window->show();
        settle();
    }
    // Dialogs are closed here, while deps, printer and running still exist; settle() then lets
    // their waiting tasks finish before those members are destroyed.
    ~EmployeeMoneyTest() override {
        host->closeAll();
        settle();
    }

    qint64 employee(const QString& name, double baseSalary, std::optional<QString> position = std::nullopt) {
        EmployeesCompanion values = EmployeesCompanion::insert(name);
        values.baseSalary = baseSalary;
        values.position = position;
        return db.employeesDao().insertEmployee(values);
    }
    // Reads the store again on each call, so calling it before and after an action gives two
    // independent snapshots. An unknown id throws instead of returning an empty employee.
    EmployeeModel row(qint64 id) {
        for (const EmployeeModel& e : context.read(employeesRepositoryProvider).getAllEmployees())
            if (e.id == id) return e;
        throw std::runtime_error("no employee");
    }
    qint64 openPeriod() {
        CurrentPeriodNotifier& period = context.read(currentPeriodProvider);
        period.openPeriod(QStringLiteral("Marzo"));
        settle();
        return period.state()->id;
    }
    // The assertion leaves just this helper: a refused movement marks the test as failed and skips
    // settle(), but the caller carries on.
    void move(qint64 employeeId, MovementType type, double amount, const QString& note = QStringLiteral("nota")) {
        ASSERT_TRUE(context.read(movementsNotifierProvider)
                        .registerMovement(QStringLiteral("Gerencia"), row(employeeId), note, type, amount));
        settle();
    }
    // A closed period written straight into the tables.
    qint64 closedPeriod(const QDate& start, const QDate& end, std::optional<QString> name = std::nullopt,
                        std::optional<QString> report = std::nullopt) {
        PayrollPeriodsCompanion values =
            PayrollPeriodsCompanion::insert(QDateTime(start, QTime(8, 0)), PeriodStatus::closed);
        // Days become working hours: 1 to 15 February runs from the 1st at 08:00 to the 15th at
        // 18:00.
        values.endDate = QDateTime(end, QTime(18, 0));
        values.name = name;
        values.reportJson = report;
        const qint64 id = db.payrollPeriodsDao().createPeriod(values);
        settle();
        return id;
    }
    void pastMove(qint64 employeeId, qint64 periodId, MovementType type, double amount, const QString& note = {},
                  const QString& authorizedBy = {}) {
        EmployeeMovementsCompanion values = EmployeeMovementsCompanion::insert(employeeId, periodId, amount, type);
        values.note = note;
        values.authorizedBy = authorizedBy;
        // The date is fixed whatever period is passed, so a test that compares dates needs a
        // period covering 10 February 2026.
        values.transactionDate = QDateTime(QDate(2026, 2, 10), QTime(15, 30));
        db.employeeMovementsDao().insertMovement(values);
        settle();
    }

    EmployeeFinancialModal* openModal(qint64 employeeId) {
        // The task stays pending while the dialog is open, so it is kept in the fixture; a list
        // leaves earlier tasks in place when another is added.
        running.push_back(showEmployeeFinancialModal(window.get(), deps, row(employeeId)));
        settle();
        return qobject_cast<EmployeeFinancialModal*>(topDialog());
    }
    template <class T>
    T* top() const {
        return qobject_cast<T*>(topDialog());
    }
    template <class T>
    T* in(QWidget* parent, const QString& name) const {
        // A null parent gives null, so the result of top() can be passed in directly.
        return parent ? parent->findChild<T*>(name) : nullptr;
    }
    void waitFor(const std::function<bool()>& done) { test_support::advanceUntil(timers, done); }

    RecordingEmployeeVoucherPrinter printer;
    // What the payroll pages are given, as the routes build it.
    const PayrollScreenDeps deps = payrollScreenDeps(context);
    std::list<QCoro::Task<void>> running;
};
