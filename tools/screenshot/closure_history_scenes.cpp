// The closure history over the register scene of tests/support, with a week
// of closed closures before it (their counts and shifts), seeded into a fresh
// file in the temporary folder; the administrator is logged in except on the
// locked page.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closure_history/fiscal_closure_previous_screen.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_dialog.h"
#include "presentation/screens/register/closure_history/previous_closure_filter.h"
#include "presentation/screens/register/closure_history/previous_closure_shifts_tab.h"
#include "presentation/utils/shell_colors.h"
#include "support/register_scene.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Keeps together what the closure history scenes share: the context, the seeded register, the ids
// of the past closures and whether the page may be built. It is made once by history, which seeds
// a fresh database and starts the administrator's login, and it is never deleted, so the login
// callback can go on using it. The function screen polls loggedIn and builds the page only when it
// is true, then hands it to an optional step that sets filters or opens a detail. The scenes use
// settledFor to give the page time before it counts as ready, joined by topmostDetail where a
// dialog is expected.
struct History {
    AppContext context;
    RegisterScene scene;
    std::vector<qint64> closed;  // oldest first
    bool loggedIn = false;
};

// Needs h.scene to be seeded already, because the shifts are given to its two users. For each day
// it inserts the closure first, as its id is used by the count lines, the shift and the cash
// movements.
void seedWeek(AppDatabase& db, History& h) {
    const char* balances[] = {"ok", "faltante", "ok", "sobrante", "ok", "ok"};
    const QDateTime now = QDateTime::currentDateTime();
    // Counts down from six days ago to yesterday, so the ids in h.closed end up oldest first. The
    // balance index runs the other way: day 6 takes entry 0, day 5 takes entry 1 ("faltante") and
    // day 3 takes entry 3 ("sobrante").
    for (int day = 6; day >= 1; --day) {
        const QDateTime start(now.date().addDays(-day), QTime(7, 0));
        const QDateTime end(now.date().addDays(-day), QTime(19, 30));
        const QString balance = QString::fromLatin1(balances[6 - day]);
        FiscalClosuresCompanion closure = FiscalClosuresCompanion::insert(start, QStringLiteral("closed"));
        closure.endDateTime = end;
        closure.balanceStatus = balance;
        closure.openingAmount = 20000.0;
        const qint64 id = db.fiscalClosures().insert(closure);
        h.closed.push_back(id);
        // The signed gap between counted and expected cash: -1500 for the shortage, 750 for the
        // surplus and 0 on the other days. It must agree with the balance text, which is stored
        // separately.
        const double off = balance == QStringLiteral("faltante")   ? -1500.0
                           : balance == QStringLiteral("sobrante") ? 750.0
                                                                   : 0.0;
        const QString note =
            off < 0 ? QStringLiteral("Faltó dinero en la gaveta; se revisará con el cajero.") : QString();
        // Adds one payment method to the closure's count. On the shortage day cash is 82750
        // counted against 84250 expected, so the difference is -1500. The note goes on every line
        // of that day, including the methods that balance.
        const auto line = [&](const char* method, double expected, double counted) {
            FiscalClosureDetailsCompanion row = FiscalClosureDetailsCompanion::insert(id, QString::fromUtf8(method));
            row.expectedAmount = expected;
            row.countedAmount = counted;
            row.difference = counted - expected;
            row.note = note;
            db.fiscalClosureDetails().insert(row);
        };
        line("Efectivo", 84250.0, 84250.0 + off);
        line("Tarjeta", 36500.0, 36500.0);
        line("Sinpe", 12000.0, 12000.0);
        line("Crédito", 0.0, 0.0);
        // Even days go to ana and odd days to beto, so the shortage five days ago falls on a shift
        // of beto's.
        const qint64 user = day % 2 == 0 ? h.scene.ana : h.scene.beto;
        WorkShiftsCompanion shift = WorkShiftsCompanion::insert(id, user, start);
        shift.endTime = end;
        shift.openingAmount = 20000.0;
        // One shift covers the whole day, from 7:00 to 19:30, so it carries the full difference of
        // the closure.
        shift.difference = off;
        shift.status = QStringLiteral("closed");
        if (off < 0) shift.observations = QStringLiteral("Billete de 5,000 dudoso");
        const qint64 shiftId = db.workShifts().insert(shift);
        // Repeats the closure's cash and card figures at shift level, with the same counted minus
        // expected rule; the shift gets no lines for the other two methods.
        const auto count = [&](const char* method, double expected, double counted) {
            WorkShiftDetailsCompanion row = WorkShiftDetailsCompanion::insert(shiftId, QString::fromUtf8(method));
            row.expectedAmount = expected;
            row.countedAmount = counted;
            row.difference = counted - expected;
            db.workShiftDetails().insert(row);
        };
        count("Efectivo", 84250.0, 84250.0 + off);
        count("Tarjeta", 36500.0, 36500.0);
        // A withdrawal is stored as a negative amount. This one belongs to the shift and its user
        // and is placed three hours after opening, at 10:00.
        CashMovementsCompanion movement = CashMovementsCompanion::insert(id, -2500.0, "withdraw");
        movement.workShiftId = shiftId;
        movement.userId = user;
        movement.description = QStringLiteral("Pago de hielo y bolsas para la panadería");
        movement.createdAt = start.addSecs(3 * 3600);
        db.cashMovements().insert(movement);
        // Left without a shift or a user on purpose of the data: it belongs to the closure alone,
        // ten minutes after opening, so a day has both kinds of movement.
        CashMovementsCompanion loose = CashMovementsCompanion::insert(id, 10000.0, "add");
        loose.description = QStringLiteral("Fondo de cambio");
        loose.createdAt = start.addSecs(600);
        db.cashMovements().insert(loose);
    }
}

// The initializer runs once per process, so the first call's logIn decides for later calls too.
History& history(bool logIn = true) {
    static History* made = [logIn] {
        auto* h = new History;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-closure-history.sqlite");
        // SQLite keeps its write-ahead log and shared memory in files beside the database. They go
        // together with it, since a leftover log must not be paired with a new file.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        h->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        // Comes before seedWeek, which reads the user ids from this result. The open register
        // starts three hours before now.
        h->scene = RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600), QStringLiteral("-"));
        seedWeek(database, *h);
        AppScope::set(&h->context);
        if (!logIn) {
            // Here the flag means that there is nothing to wait for, not that somebody is in:
            // without it the poll in screen would never build the locked page.
            h->loggedIn = true;
            return h;
        }
        // The password is set before the login that uses it; with the steps swapped the login
        // would be tried against the earlier one.
        h->context.read(userRepositoryProvider).updateAdminPassword(QStringLiteral("246810"));
        AuthNotifier& auth = h->context.read(authProvider);
        // Connected before login is called, so a change made during the call isn't missed. The
        // flag follows the user in both directions and would drop to false on a logout.
        QObject::connect(&auth, &NotifierBase::changed, &auth,
                         [h, &auth] { h->loggedIn = auth.state().user.has_value(); });
        // The task isn't awaited; the outcome arrives through the signal connected above.
        QCoro::Task<void> login = auth.login(QStringLiteral("admin"), QStringLiteral("246810"));
        (void)login;
        return h;
    }();
    return *made;
}

// Null until the poll has built the page, and null again once the page is destroyed.
QPointer<FiscalClosurePreviousScreen> shown;

// The screen in the window once the administrator is in; then `next`.
void screen(QWidget& window, bool logIn = true, std::function<void(FiscalClosurePreviousScreen*)> next = {}) {
    History& h = history(logIn);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    // Polling lets the scene's setup return at once, so the event loop is free to finish the
    // login. If that never succeeds the timer keeps ticking and no page appears.
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, &h, poll, next] {
        if (!h.loggedIn) return;
        // Stopped before the page is built, otherwise the next tick would add a second one.
        poll->stop();
        h.context.read(fiscalClosureProvider).loadClosures();
        auto* page = new FiscalClosurePreviousScreen(registerScreenDeps(h.context), &window);
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(
            QStringLiteral("#FiscalClosurePreviousScreen { background: %1; }").arg(look::surface(page).name()));
        window.layout()->addWidget(page);
        // The page was created after the overlays and so lies above them. Raising the dialog host
        // first and the toasts second puts dialogs over the page and toasts over dialogs.
        for (QWidget* top : {static_cast<QWidget*>(window.findChild<DialogHost*>()),
                             static_cast<QWidget*>(window.findChild<Toast*>())})
            if (top) top->raise();
        shown = page;
        if (next) next(page);
    });
    poll->start();
}

// The clock starts at the first call that finds a page, not when the page is made, so that call
// itself returns false for a positive ms. It is one clock for the process and isn't restarted for
// another page.
bool settledFor(int ms) {
    static QElapsedTimer since;
    if (!shown) return false;
    if (!since.isValid()) since.start();
    return since.elapsed() > ms;
}

// Only the dialog on top of a host is considered; a detail covered by another dialog gives null,
// as does a window without a host or with an empty one.
PreviousClosureDetailDialog* topmostDetail() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* host = top->findChild<DialogHost*>(); host && host->top())
            if (auto* dialog = qobject_cast<PreviousClosureDetailDialog*>(host->top()->content())) return dialog;
    return nullptr;
}

// Takes the first closure with a shortage in the order the page lists them and does nothing if
// none is listed. In the seeded week that is the closure of five days ago.
void openNewestFaltante(FiscalClosurePreviousScreen* page, int tab) {
    for (const FiscalClosureModel& closure : page->listed())
        if (closure.balanceStatus == QStringLiteral("faltante")) {
            page->openDetail(closure);
            // Gives the detail 200 ms to open, then looks it up again. If the page is destroyed
            // meanwhile the step is dropped, and if another dialog is on top it ends without
            // effect.
            QTimer::singleShot(200, page, [tab] {
                auto* dialog = topmostDetail();
                if (!dialog) return;
                dialog->selectTab(tab);
                // Tab 1 holds the shifts; its first card is unfolded when there is one, while the
                // other cards stay as they are.
                if (tab == 1 && dialog->shiftsTab() && !dialog->shiftsTab()->cards().empty())
                    dialog->shiftsTab()->cards().front()->setExpanded(true);
            });
            return;
        }
}

}  // namespace

std::vector<Scene> closureHistoryScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("closure-history:default"), QStringLiteral("the closures of the last seven days"),
                    [](QWidget& window) { screen(window); }, [] { return settledFor(1200); }});
    list.push_back({QStringLiteral("closure-history:filtered"),
                    QStringLiteral("closures with a shortage since ten days ago"),
                    [](QWidget& window) {
                        screen(window, true, [](FiscalClosurePreviousScreen* page) {
                            // The setters only choose values, and applyFilters puts them to use
                            // together. Ten days back reaches the whole seeded week, so the status
                            // alone narrows the list.
                            page->filterPanel()->setChosenStart(QDate::currentDate().addDays(-10));
                            page->filterPanel()->setChosenStatus(QStringLiteral("faltante"));
                            page->filterPanel()->applyFilters();
                        });
                    },
                    [] { return settledFor(1200); }});
    list.push_back({QStringLiteral("closure-history:empty"),
                    QStringLiteral("\"Hasta\" before \"Desde\": nothing found"),
                    [](QWidget& window) {
                        screen(window, true, [](FiscalClosurePreviousScreen* page) {
                            // From two days ago until five days ago is a reversed range that no
                            // date can meet, so the list is empty even though closures exist on
                            // both days.
                            page->filterPanel()->setChosenStart(QDate::currentDate().addDays(-2));
                            page->filterPanel()->setChosenEnd(QDate::currentDate().addDays(-5));
                            page->filterPanel()->applyFilters();
                        });
                    },
                    [] { return settledFor(1200); }});
    // Passing false skips the login, so the page is built at the first tick of the poll; 600 ms
    // are enough here against 1200 for the lists.
    list.push_back({QStringLiteral("closure-history:locked"), QStringLiteral("without the permission to see it"),
                    [](QWidget& window) { screen(window, false); }, [] { return settledFor(600); }});
    // The order in the ready check matters: settledFor isn't called until the detail is on top, so
    // its 1500 ms begin when the dialog is first seen rather than with the page.
    list.push_back({QStringLiteral("closure-history:detail"),
                    QStringLiteral("the summary of the week's closure with a shortage"),
                    [](QWidget& window) {
                        screen(window, true, [](FiscalClosurePreviousScreen* page) { openNewestFaltante(page, 0); });
                    },
                    [] { return topmostDetail() && settledFor(1500); }});
    list.push_back({QStringLiteral("closure-history:shifts"),
                    QStringLiteral("the shifts of the week's closure with a shortage, the first one open"),
                    [](QWidget& window) {
                        screen(window, true, [](FiscalClosurePreviousScreen* page) { openNewestFaltante(page, 1); });
                    },
                    [] { return topmostDetail() && settledFor(1500); }});
    return list;
}
