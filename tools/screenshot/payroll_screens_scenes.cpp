// The payroll area's own screens over a small payroll seeded into a fresh
// file in the temporary folder, the administrator logged in: the hub with
// the period card and its dialogs, the closed periods, the employees list
// with its form and the expense control.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/payroll/debt/employees_debt_screen.h"
#include "presentation/screens/payroll/employees/employee_form_side_sheet.h"
#include "presentation/screens/payroll/employees/employees_list_screen.h"
#include "presentation/screens/payroll/history/payroll_history_screen.h"
#include "presentation/screens/payroll/hub/employees_screen.h"
#include "presentation/screens/payroll/hub/period_dialogs.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// One instance serves the whole file through staff(). `loggedIn` is what page() polls and what
// several ready tests return.
struct Staff {
    AppContext context;
    bool loggedIn = false;
};

// Inserts one employee. Text arrives as UTF-8 bytes, so accented names need fromUtf8. A null
// position leaves that column unset, and an inactive employee is inserted like the others and then
// deactivated through the DAO.
qint64 person(AppDatabase& db, const char* name, double salary, const char* position, bool active = true) {
    EmployeesCompanion values = EmployeesCompanion::insert(QString::fromUtf8(name));
    values.baseSalary = salary;
    if (position) values.position = QString::fromUtf8(position);
    values.phone = QStringLiteral("8888-1234");
    const qint64 id = db.employeesDao().insertEmployee(values);
    if (!active) db.employeesDao().deactivateEmployee(id);
    return id;
}

// Inserts a finished period with the outcome of its report's e-mail and printing. An empty
// optional equals no string, so a period without a status gets neither times nor error text.
// Example: the last one below starts 45 days ago and ends 31 days ago; "sent" dates its e-mail ten
// minutes after the end, and "failed" for the print leaves printedAt unset.
void closed(AppDatabase& db, const QDateTime& start, int days, std::optional<QString> name, bool snapshot,
            std::optional<QString> email, std::optional<QString> print, double total) {
    PayrollPeriodsCompanion values = PayrollPeriodsCompanion::insert(start, PeriodStatus::closed);
    values.endDate = start.addDays(days);
    values.name = std::move(name);
    values.totalAmount = total;
    // An empty JSON object is enough to give the period a stored report; without a snapshot the
    // column stays unset.
    if (snapshot) values.reportJson = QStringLiteral("{}");
    values.emailStatus = email;
    if (email == QStringLiteral("sent")) values.emailSentAt = start.addDays(days).addSecs(600);
    if (email == QStringLiteral("failed")) values.emailError = QStringLiteral("Sin conexión a internet.");
    values.printStatus = print;
    if (print == QStringLiteral("printed")) values.printedAt = start.addDays(days).addSecs(900);
    db.payrollPeriodsDao().createPeriod(values);
}

// Seeds on the first call and returns the same object from then on. The override of the database
// comes before any provider is read, and the password is set before the login. The object lives
// until the process ends, so timers and ready tests can refer to it freely.
Staff& staff() {
    static Staff* made = [] {
        auto* s = new Staff;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-payroll-screens.sqlite");
        // Deleted before it is opened, or each run would add the same employees and periods again.
        QFile::remove(path);
        // Has to outlive the lambda, because the context only borrows it.
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        s->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        AppScope::set(&s->context);
        // The rows differ on purpose where the list can look different: a long name with a long
        // position, one with no position, and one inactive.
        person(database, "Ana Jiménez", 300000, "Cajera");
        person(database, "Luis Fernando Mora Quesada", 350000, "Panadero jefe de turno nocturno");
        person(database, "María José Rojas", 280000, nullptr);
        person(database, "Carlos Vargas", 260000, "Repartidor", false);
        person(database, "Sofía Arias", 310000, "Pastelera");
        const QDateTime now = QDateTime::currentDateTime();
        // The periods run from 75 to 61, 60 to 46 and 45 to 31 days ago, and the open one starts
        // 10 days ago, so none overlap. Between them they show no status at all, a failed e-mail
        // with a done print, and the reverse.
        closed(database, now.addDays(-75), 14, QStringLiteral("Quincena 1"), false, std::nullopt, std::nullopt, 615000);
        closed(database, now.addDays(-60), 14, std::nullopt, true, QStringLiteral("failed"), QStringLiteral("printed"),
               598500);
        closed(database, now.addDays(-45), 14, QStringLiteral("Quincena de mayo"), true, QStringLiteral("sent"),
               QStringLiteral("failed"), 640250);
        // Written through the DAO, behind the notifier's back; page() calls checkActivePeriod() so
        // that it is picked up.
        PayrollPeriodsCompanion open = PayrollPeriodsCompanion::insert(now.addDays(-10), PeriodStatus::active);
        open.name = QStringLiteral("Periodo en curso");
        database.payrollPeriodsDao().createPeriod(open);

        s->context.read(userRepositoryProvider).updateAdminPassword(QStringLiteral("246810"));
        AuthNotifier& auth = s->context.read(authProvider);
        // Started but not awaited. The connection below turns its outcome into `loggedIn` when the
        // notifier reports a change.
        QCoro::Task<void> login = auth.login(QStringLiteral("admin"), QStringLiteral("246810"));
        QObject::connect(&auth, &NotifierBase::changed, &auth,
                         [s, &auth] { s->loggedIn = auth.state().user.has_value(); });
        (void)login;
        return s;
    }();
    return *made;
}

// Checks only the uppermost dialog of each window's host, and gives null if there is none or its
// content is of another type. A null result thus also means that something else covers the dialog
// asked for.
template <class Dialog>
Dialog* topmost() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* host = top->findChild<DialogHost*>(); host && host->top())
            if (auto* dialog = qobject_cast<Dialog*>(host->top()->content())) return dialog;
    return nullptr;
}

// The form sits two levels down: the host's dialog holds a SideSheet, and the sheet holds the
// form. Null at either level means it isn't open.
EmployeeFormSideSheet* openForm() {
    if (auto* sheet = topmost<SideSheet>()) return qobject_cast<EmployeeFormSideSheet*>(sheet->content());
    return nullptr;
}

// The form once its sheet has finished sliding in.
bool formSettled() {
    // Started by the first call that finds the form, since a default-constructed timer is invalid.
    // It isn't restarted, which suits a program that renders one scene a run. The result turns
    // true only after more than 900 ms of the form being seen.
    static QElapsedTimer since;
    if (!openForm()) return false;
    if (!since.isValid()) since.start();
    return since.elapsed() > 900;
}

// `Page` in the window once logged in, then `next` on it.
template <class Page>
void page(QWidget& window, std::function<void(Page*)> next = {}) {
    // The host is made at once but the page only after the login, so their stacking order has to
    // be put right further down.
    auto* host = new DialogHost(nullptr, &window);
    host->resize(window.size());
    new Toast(&window);
    Staff& s = staff();
    auto* poll = new QTimer(&window);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, &s, poll, host, next] {
        // The login completes in the event loop; until then each tick of 100 ms ends here.
        if (!s.loggedIn) return;
        poll->stop();
        // The seed went straight to the tables, so both notifiers are told to read them again
        // before the page is built on their state.
        s.context.read(currentPeriodProvider).checkActivePeriod();
        s.context.read(employeesProvider).loadEmployees();
        auto* shown = new Page(payrollScreenDeps(s.context), &window);
        shown->setAttribute(Qt::WA_StyledBackground);
        // The selector is built from the object name, so `Page` has to set one in its constructor
        // for the background to apply.
        shown->setStyleSheet(QStringLiteral("%1 { background: %2; }")
                                 .arg(QLatin1Char('#') + shown->objectName(), look::surface(shown).name()));
        window.layout()->addWidget(shown);
        // The window is already visible by now, and Qt doesn't show a child created later by
        // itself.
        shown->show();
        // The page, created last, lies above the host; without this the dialogs would open behind
        // it.
        host->raise();
        // `next` runs after a pause that lets the page be laid out, so clicks and positions meet
        // its final geometry.
        if (next) QTimer::singleShot(300, &window, [next, shown] { next(shown); });
    });
    poll->start();
}

}  // namespace

// Scenes that end on a plain page are ready at the login. The page follows on the next 100 ms
// tick, which falls within the 150 ms that main() lets pass before the picture. Those that end on
// a dialog or the side sheet test for it instead.
std::vector<Scene> payrollScreensScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("payroll:hub"), QStringLiteral("the payroll hub with an open period"),
                    [](QWidget& window) { page<EmployeesScreen>(window); }, [] { return staff().loggedIn; }});
    list.push_back({QStringLiteral("payroll:open-period"), QStringLiteral("the confirmation that opens a period"),
                    [](QWidget& window) {
                        page<EmployeesScreen>(window, [](EmployeesScreen* hub) {
                            showOpenPeriodDialog(hub, payrollScreenDeps(staff().context));
                        });
                    },
                    [] { return topmost<OpenPeriodDialog>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:close-period"),
                    QStringLiteral("the close confirmation for a user who may not print"),
                    [](QWidget& window) {
                        page<EmployeesScreen>(window, [](EmployeesScreen* hub) {
                            // The last argument is false for the user who may not print.
                            showClosePeriodDialog(hub, payrollScreenDeps(staff().context), false);
                        });
                    },
                    [] { return topmost<ClosePeriodDialog>() != nullptr; }});
    list.push_back({QStringLiteral("payroll:history"), QStringLiteral("the closed periods with their chips"),
                    [](QWidget& window) { page<PayrollHistoryScreen>(window); }, [] { return staff().loggedIn; }});
    list.push_back({QStringLiteral("payroll:employees"), QStringLiteral("the employees list, active and inactive"),
                    [](QWidget& window) { page<EmployeesListScreen>(window); }, [] { return staff().loggedIn; }});
    list.push_back({QStringLiteral("payroll:employee-edit"),
                    QStringLiteral("an employee opened in the side sheet, with the action zone"),
                    [](QWidget& window) {
                        page<EmployeesListScreen>(window, [](EmployeesListScreen* list) {
                            // As the user opens one: a click on its card.
                            const QList<EmployeeListCard*> cards = list->cards();
                            if (!cards.empty()) {
                                // The centre is in the card's own coordinates, and mapToGlobal()
                                // supplies the screen position the event carries as well.
                                const QPointF centre = QRectF(cards.front()->rect()).center();
                                // Only the release is sent, so the card must act on it without
                                // having seen a press. The held buttons are none, as the left one
                                // has just been let go.
                                QMouseEvent release(QEvent::MouseButtonRelease, centre,
                                                    cards.front()->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                                                    Qt::NoModifier);
                                // sendEvent() delivers before it returns, which is why the event
                                // can live on the stack.
                                QApplication::sendEvent(cards.front(), &release);
                            }
                        });
                    },
                    [] { return formSettled(); }});
    list.push_back({QStringLiteral("payroll:employee-new"),
                    QStringLiteral("a new employee saved with a wrong salary and no name"),
                    [](QWidget& window) {
                        page<EmployeesListScreen>(window, [](EmployeesListScreen* list) {
                            // The button is looked up by object name and used without a null
                            // check, so renaming it in the screen breaks this scene.
                            list->findChild<QPushButton*>(QStringLiteral("employeesNew"))->click();
                            // Gives the sheet time to open. The entry and the save then happen
                            // well before formSettled() reaches its 900 ms.
                            QTimer::singleShot(400, [] {
                                if (EmployeeFormSideSheet* form = openForm()) {
                                    // The comma makes the salary wrong and the name is left empty,
                                    // so one save brings out both errors.
                                    form->findChild<QLineEdit*>(QStringLiteral("employeeSalary"))
                                        ->setText(QStringLiteral("350,000"));
                                    // The refused save must leave the form open, or formSettled()
                                    // would turn false and main() would wait out its limit.
                                    form->findChild<QPushButton*>(QStringLiteral("employeeFormSave"))->click();
                                }
                            });
                        });
                    },
                    [] { return formSettled(); }});
    list.push_back({QStringLiteral("payroll:expenses"), QStringLiteral("the expense control's active employees"),
                    [](QWidget& window) { page<EmployeesDebtScreen>(window); }, [] { return staff().loggedIn; }});
    return list;
}
