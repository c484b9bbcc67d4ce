// One employee's money screens over a small payroll seeded into a fresh file
// in the temporary folder, the administrator logged in: the financial modal,
// the add-movement forms, a movement's detail and the past periods.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/payroll/financial/add_movement_form.h"
#include "presentation/screens/payroll/financial/employee_financial_modal.h"
#include "presentation/screens/payroll/financial/employee_movement_detail_dialog.h"
#include "presentation/screens/payroll/financial/financial_history_panel.h"
#include "presentation/screens/payroll/financial/past_periods_modal.h"
#include "presentation/utils/shell_colors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>

namespace {

// Shared by every scene in this file: build functions and ready tests reach the same instance
// through payroll(). The scenes depend on `loggedIn`, since modal() opens nothing until it turns
// true.
struct Payroll {
    AppContext context;
    // A row read back from the repository once the movements are in, not the values used for the
    // insert, so it carries the stored id and whatever the database filled in.
    EmployeeModel ana{};
    bool loggedIn = false;
};

// Writes straight through the DAO with a date of its own, which lets the seed place movements in
// the past. The amount is positive for a deduction as well (3000 below), so only `type` tells
// which way the money goes.
void movement(AppDatabase& db, qint64 employee, qint64 period, MovementType type, double amount, const QString& note,
              const QDateTime& at) {
    EmployeeMovementsCompanion values = EmployeeMovementsCompanion::insert(employee, period, amount, type);
    values.note = note;
    values.authorizedBy = QStringLiteral("Gerencia");
    values.transactionDate = at;
    db.employeeMovementsDao().insertMovement(values);
}

// The static's initialiser runs on the first call and later calls return the same object, so the
// file is seeded once a run. The order inside matters: the database override comes before the
// first provider read, and the password is set before the login that uses it. Nothing deletes the
// object, so lambdas may hold references to it until the process ends.
Payroll& payroll() {
    static Payroll* made = [] {
        auto* p = new Payroll;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-employee-money.sqlite");
        // Has to come before the database opens the path; rows left by an earlier run would
        // otherwise add a second Ana and more periods. A file that isn't there just makes remove()
        // return false.
        QFile::remove(path);
        // Static because the context only borrows it: it must outlive this lambda, and the
        // override below can then name it without a capture.
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        p->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        AppScope::set(&p->context);

        EmployeesCompanion ana = EmployeesCompanion::insert(QStringLiteral("Ana Jiménez"));
        ana.baseSalary = 300000;
        ana.position = QStringLiteral("Cajera");
        const qint64 anaId = database.employeesDao().insertEmployee(ana);
        const QDateTime now = QDateTime::currentDateTime();
        // Two closed periods, oldest first: one from three months ago to two months ago, the other
        // from two months ago to one.
        for (int month = 3; month >= 2; --month) {
            PayrollPeriodsCompanion closed =
                PayrollPeriodsCompanion::insert(now.addMonths(-month), PeriodStatus::closed);
            // Ends an hour before the next one starts, so the periods don't overlap. For month 3
            // the end is two months ago less 3600 seconds, and month 2 starts at exactly two
            // months ago.
            closed.endDate = now.addMonths(-month + 1).addSecs(-3600);
            // Only the older period is named, so the past periods are seen both with a name and
            // without one.
            closed.name = month == 3 ? std::optional<QString>(QStringLiteral("Quincena 1")) : std::nullopt;
            const qint64 id = database.payrollPeriodsDao().createPeriod(closed);
            movement(database, anaId, id, MovementType::vale, 25000, QStringLiteral("Adelanto de quincena"),
                     now.addMonths(-month).addDays(3));
            // The amounts agree with their notes: 2.0 hours x 1.5 x 2500 an hour gives 7500 here,
            // and 1.5 x 1.5 x 2500 gives the 5625 of the open period.
            movement(database, anaId, id, MovementType::bono, 7500,
                     QStringLiteral("Tiempo extra: 2.0 horas (x 1.5). Inventario"), now.addMonths(-month).addDays(6));
        }
        // The open period is made through the notifier and not the DAO, so that the notifier's own
        // state holds it. The id is read from that state on the next lines, which needs
        // openPeriod() to have set it by the time it returns.
        CurrentPeriodNotifier& period = p->context.read(currentPeriodProvider);
        period.openPeriod(QStringLiteral("Diciembre"));
        const qint64 open = period.state()->id;
        // The four dates run from two days ago to ten minutes ago, which makes the abono of 10000
        // the newest movement of the open period.
        movement(database, anaId, open, MovementType::vale, 40000, QStringLiteral("Adelanto de quincena"),
                 now.addDays(-2));
        movement(database, anaId, open, MovementType::bono, 5625,
                 QStringLiteral("Tiempo extra: 1.5 horas (x 1.5). Inventario nocturno"), now.addDays(-1));
        movement(database, anaId, open, MovementType::deduccion, 3000, QString(), now.addSecs(-3600));
        movement(database, anaId, open, MovementType::abono, 10000, QStringLiteral("Reintegro del vale"),
                 now.addSecs(-600));
        // If no row has the id, `ana` keeps its default values and the modal would be opened on an
        // empty employee.
        for (const EmployeeModel& e : p->context.read(employeesRepositoryProvider).getAllEmployees())
            if (e.id == anaId) p->ana = e;

        p->context.read(userRepositoryProvider).updateAdminPassword(QStringLiteral("246810"));
        AuthNotifier& auth = p->context.read(authProvider);
        // The coroutine isn't awaited, as this function is synchronous. Its outcome is picked up
        // from the notifier's changed signal, which arrives while main's wait loop processes
        // events.
        QCoro::Task<void> login = auth.login(QStringLiteral("admin"), QStringLiteral("246810"));
        // Follows each change of the session, so the flag would drop back to false if the user
        // went away. Using the notifier as context object ends the connection with it.
        QObject::connect(&auth, &NotifierBase::changed, &auth,
                         [p, &auth] { p->loggedIn = auth.state().user.has_value(); });
        (void)login;
        return p;
    }();
    return *made;
}

// Looks at the top dialog of each window's host and returns it only if its content is a `Dialog`.
// A dialog covered by another isn't found: with the advance form over the financial modal, asking
// for EmployeeFinancialModal gives null. The ready tests rely on this to tell that the last dialog
// of a scene is up.
template <class Dialog>
Dialog* topmost() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* host = top->findChild<DialogHost*>(); host && host->top())
            if (auto* dialog = qobject_cast<Dialog*>(host->top()->content())) return dialog;
    return nullptr;
}

// The modal over an empty page once logged in, then `next` on it.
void modal(QWidget& window, std::function<void(EmployeeFinancialModal*)> next = {}) {
    // The style rule below is keyed to this widget's object name, so children placed in it don't
    // take the background too.
    auto* content = new QWidget(&window);
    content->setObjectName(QStringLiteral("MainContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#MainContent { background: %1; }").arg(look::surface(content).name()));
    // Needs a window that already has a layout; main() installs one before it calls a scene's
    // build.
    window.layout()->addWidget(content);
    // The host follows its window's resizes; this one is already sized.
    auto* host = new DialogHost(nullptr, &window);
    host->resize(window.size());
    new Toast(&window);
    // The first call seeds the database here and starts the login. The timer below may capture `p`
    // by reference because it refers to the lasting object, not to a local.
    Payroll& p = payroll();
    // The login ends at some later turn of the event loop, so the flag is checked every 100 ms
    // instead of blocking here.
    auto* poll = new QTimer(&window);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, &p, poll, next] {
        if (!p.loggedIn) return;
        // Stopped before anything is shown, so that later ticks can't open a second modal.
        poll->stop();
        showEmployeeFinancialModal(&window, payrollScreenDeps(p.context), p.ana);
        // The pause gives the modal time to be laid out. `next` is skipped if the modal is no
        // longer the top dialog by then.
        if (next)
            QTimer::singleShot(200, &window, [next] {
                if (auto* shown = topmost<EmployeeFinancialModal>()) next(shown);
            });
    });
    poll->start();
}

}  // namespace

// Each entry holds a name, a description, a build function that returns while its timers are still
// pending, and a ready test that main() polls. The test asks for the dialog the scene ends on, so
// the financial modal passing by in between doesn't count.
std::vector<Scene> employeeMoneyScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("payroll:financial"),
                    QStringLiteral("an employee's financial modal with the open period's movements"),
                    [](QWidget& window) { modal(window); },
                    [] { return topmost<EmployeeFinancialModal>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:movement-form"), QStringLiteral("the advance form, filled in"),
                    [](QWidget& window) {
                        modal(window, [](EmployeeFinancialModal*) {
                            Payroll& p = payroll();
                            showAddMovementForm(topmost<EmployeeFinancialModal>(), payrollScreenDeps(p.context), p.ana,
                                                MovementType::vale);
                            // The form is now the top dialog, so the same lookup that found the
                            // modal finds it. Without a form the ready test stays false and main()
                            // waits out its limit.
                            if (auto* form = topmost<AddMovementForm>()) {
                                form->amountField()->setText(QStringLiteral("15000"));
                                form->noteField()->setText(QStringLiteral("Adelanto de quincena"));
                            }
                        });
                    },
                    [] { return topmost<AddMovementForm>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:overtime-form"),
                    QStringLiteral("the overtime form after a save with the fields empty"),
                    [](QWidget& window) {
                        modal(window, [](EmployeeFinancialModal*) {
                            Payroll& p = payroll();
                            showAddMovementForm(topmost<EmployeeFinancialModal>(), payrollScreenDeps(p.context), p.ana,
                                                MovementType::bono);
                            if (auto* form = topmost<AddMovementForm>()) {
                                // Index 2 is the third entry of the list; the other fields are
                                // left untouched.
                                form->hoursField()->setCurrentIndex(2);
                                // The save is expected to be refused and leave the form open: the
                                // ready test needs the form on top after it.
                                form->save();
                            }
                        });
                    },
                    [] { return topmost<AddMovementForm>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:movement-detail"), QStringLiteral("the detail of the newest movement"),
                    [](QWidget& window) {
                        modal(window, [](EmployeeFinancialModal* shown) {
                            // Relies on the history listing the newest movement first; an empty
                            // history opens no detail.
                            const QList<EmployeeMovementItem*> items = shown->history()->items();
                            if (!items.isEmpty()) items.front()->openDetail();
                        });
                    },
                    [] { return topmost<EmployeeMovementDetailDialog>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:past-periods"), QStringLiteral("the closed periods of the employee"),
                    [](QWidget& window) {
                        modal(window, [](EmployeeFinancialModal*) {
                            Payroll& p = payroll();
                            showPastPeriodsModal(topmost<EmployeeFinancialModal>(), payrollScreenDeps(p.context),
                                                 p.ana);
                            QTimer::singleShot(300, [] {
                                if (auto* past = topmost<PastPeriodsModal>()) past->select(1);
                            });
                        });
                    },
                    [] { return topmost<PastPeriodsModal>() != nullptr; }});
    return list;
}
