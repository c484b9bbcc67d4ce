// The closure history: which closures it lists and under what heading, the
// filter panel over a real database, the per-method rows it asks for, and
// the detail dialog with its reprint.

#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/screens/register/closure_history/closure_reprinter.h"
#include "presentation/screens/register/closure_history/fiscal_closure_previous_screen.h"
#include "presentation/screens/register/closure_history/previous_closure_card.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_dialog.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_info.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_table.h"
#include "presentation/screens/register/closure_history/previous_closure_filter.h"
#include "presentation/screens/register/closure_history/previous_closure_movements.h"
#include "presentation/screens/register/closure_history/previous_closure_rules.h"
#include "presentation/screens/register/closure_history/previous_closure_shifts_tab.h"
#include "support/screen_driver.h"

#include <sqlite3.h>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <set>

namespace {

using ClosureHistoryView::filterFrom;

// Builds a closure in memory for the pure view functions. The start is derived from the end, eight
// hours earlier, so an end of 09:00 gives 01:00; without an end it falls back to 06:00 on 2 March
// 2026.
FiscalClosureModel closure(qint64 id, ClosureStatus status, std::optional<QDateTime> end,
                           const QString& balance = QStringLiteral("ok")) {
    FiscalClosureModel model;
    model.id = id;
    // The end is read here before the next line moves from it. In the other order the start would
    // be computed from a moved-from date.
    model.startDateTime = end ? end->addSecs(-8 * 3600) : QDateTime(QDate(2026, 3, 2), QTime(6, 0));
    model.endDateTime = std::move(end);
    model.status = status;
    model.balanceStatus = balance;
    return model;
}

// Keeps the order and any duplicates, so comparing the result checks the sorting as well as which
// closures are present.
std::vector<qint64> idsOf(const std::vector<FiscalClosureModel>& closures) {
    std::vector<qint64> ids;
    for (const FiscalClosureModel& c : closures) ids.push_back(c.id);
    return ids;
}

TEST(ClosureHistoryView, TheDefaultViewKeepsClosuresThatEndedWithinSevenDaysNewestFirst) {
    // The view takes the present moment as an argument, so the edge of the window can be tested to
    // the second: seven days are 604800 seconds, and the comparison is strict.
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    const std::vector<FiscalClosureModel> stored = {
        closure(1, ClosureStatus::closed, now.addSecs(-604800)),     // exactly seven days: out
        closure(2, ClosureStatus::closed, now.addSecs(-604799)),     // a second later: in
        closure(3, ClosureStatus::closed, std::nullopt),             // closed without an end: out
        closure(4, ClosureStatus::open, std::nullopt),               // the open one: out
        closure(5, ClosureStatus::closed, now.addSecs(-3600)),       // newest
        closure(6, ClosureStatus::open, now.addSecs(-60)),           // ended yet still open: out
        closure(7, ClosureStatus::closed, now.addSecs(-2 * 86400)),  //
    };
    // An empty filter selects the default view. The input is not in end order, so 5 (an hour ago),
    // 7 (two days ago) and 2 (a second short of seven days ago) also prove the sort.
    EXPECT_EQ(idsOf(ClosureHistoryView::listed(stored, {}, now)), (std::vector<qint64>{5, 7, 2}));

    // Any filter lists what the store gave, in its order.
    ClosureFilterState filter;
    // The number 4 is not matched against the ids here: all seven closures come back. Selecting by
    // number is left to the query that produced the list, and this function must not narrow or
    // reorder it.
    filter.closureNumber = 4;
    EXPECT_EQ(idsOf(ClosureHistoryView::listed(stored, filter, now)), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    // The ids go in as 5, 1, 7 and come out ascending, so two lists of the same closures compare
    // equal whatever order they are shown in.
    EXPECT_EQ(ClosureHistoryView::sortedIds({stored[4], stored[0], stored[6]}), (std::vector<qint64>{1, 5, 7}));
}

TEST(ClosureHistoryView, PanelFieldsMakeTheFilterAndItsHeading) {
    const QDate march1(2026, 3, 1);
    const QDate march2(2026, 3, 2);
    // The first four values after the name are what the panel fields hold; the rest is what
    // filterFrom, isActive and heading must make of them.
    struct Case {
        const char* name;
        QString number;
        std::optional<QDate> start, end;
        std::optional<QString> status;
        bool active;
        std::optional<qint64> closureNumber;
        std::optional<QString> storedStatus;
        QString heading;
    };
    // Text that is not a whole number, and a blank status, count as not given, so neither makes a
    // filter active. A status is trimmed and stored in lower case, then shown in capitals in the
    // heading. The closure number makes a filter active but is not named in the heading, which is
    // why that case ends in a bare trailing space.
    const Case cases[] = {
        {"nothing", {}, {}, {}, {}, false, {}, {}, QStringLiteral("Mostrando cierres de los últimos 7 días")},
        {"not a number",
         QStringLiteral("doce"),
         {},
         {},
         {},
         false,
         {},
         {},
         QStringLiteral("Mostrando cierres de los últimos 7 días")},
        {"a decimal",
         QStringLiteral("1.5"),
         {},
         {},
         QStringLiteral("  "),
         false,
         {},
         {},
         QStringLiteral("Mostrando cierres de los últimos 7 días")},
        {"only a number", QStringLiteral(" 15 "), {}, {}, {}, true, 15, {}, QStringLiteral("Resultados filtrados ")},
        {"all", QStringLiteral("3"), march1, march2, QStringLiteral(" Faltante "), true, 3, QStringLiteral("faltante"),
         QStringLiteral("Resultados filtrados desde 01/03/2026 hasta 02/03/2026 (FALTANTE)")},
        {"end and status",
         {},
         {},
         march2,
         QStringLiteral("ok"),
         true,
         {},
         QStringLiteral("ok"),
         QStringLiteral("Resultados filtrados hasta 02/03/2026 (OK)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosureFilterState filter = filterFrom(c.number, c.start, c.end, c.status);
        EXPECT_EQ(ClosureHistoryView::isActive(filter), c.active);
        EXPECT_EQ(filter.closureNumber, c.closureNumber);
        EXPECT_EQ(filter.status, c.storedStatus);
        // The chosen day becomes a lower bound at its first instant, so closures from 00:00 of
        // that day on are included.
        if (c.start) {
            EXPECT_EQ(filter.start, QDateTime(*c.start, QTime(0, 0)));
        }
        EXPECT_EQ(ClosureHistoryView::heading(filter), c.heading);
    }
    // The last day that can be picked is the day passed in, so the range moves with the calendar
    // while its beginning stays put.
    const ClosureHistoryView::PickerRange range = ClosureHistoryView::pickerRange(march2);
    EXPECT_EQ(range.first, QDate(2023, 1, 1));
    EXPECT_EQ(range.last, march2);
}

TEST(ClosureHistoryView, CardsAndMovementsReadTheirStatusInAnyCase) {
    struct Case {
        const char* status;
        const char* title;
        ClosureHistoryView::Tone tone;
    };
    // The status is matched after trimming and without regard to case. An empty one gets the look
    // of a correct closure, so a record without a balance status is not shown as an error.
    for (const Case& c : {Case{" FALTANTE ", "Cierre con faltante", ClosureHistoryView::Tone::error},
                          Case{"Sobrante", "Cierre con sobrante", ClosureHistoryView::Tone::warning},
                          Case{"ok", "Cierre correcto", ClosureHistoryView::Tone::success},
                          Case{"", "Cierre correcto", ClosureHistoryView::Tone::success}}) {
        SCOPED_TRACE(c.status);
        const auto shown = ClosureHistoryView::statusLook(QString::fromUtf8(c.status));
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.tone, c.tone);
    }
    // Both the English and the Spanish words are accepted, and a longer type such as ingreso_extra
    // still counts as money in. A type that is not recognised, the empty one included, is treated
    // as money out.
    for (const auto& [type, addition] : std::vector<std::pair<const char*, bool>>{{"add", true},
                                                                                  {"ADD", true},
                                                                                  {"Ingreso", true},
                                                                                  {"ingreso_extra", true},
                                                                                  {"withdraw", false},
                                                                                  {"retiro", false},
                                                                                  {"", false}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(PreviousClosureRules::isAddition(QString::fromLatin1(type)), addition);
    }
    // The title joins the direction and the payment method with a middle dot. The same movement is
    // reused below, so the method name has to be cleared to show that the separator disappears
    // with it.
    CashMovementModel movement;
    movement.type = QStringLiteral("INGRESO");
    movement.methodName = QStringLiteral("Sinpe");
    EXPECT_EQ(PreviousClosureRules::movementTitle(movement), QStringLiteral("Ingreso · Sinpe"));
    movement.type = QStringLiteral("withdraw");
    movement.methodName.clear();
    EXPECT_EQ(PreviousClosureRules::movementTitle(movement), QStringLiteral("Retiro"));
    // A shift's own surplus is amber, a row's surplus green.
    EXPECT_EQ(PreviousClosureRules::shiftDifferenceTone(5.0), PreviousClosureRules::Tone::warning);
    EXPECT_EQ(PreviousClosureRules::rowDifferenceTone(5.0), PreviousClosureRules::Tone::success);
    // Zero differs too: a shift that balances is marked as a success, while a row that balances
    // keeps the normal colour.
    EXPECT_EQ(PreviousClosureRules::shiftDifferenceTone(0.0), PreviousClosureRules::Tone::success);
    EXPECT_EQ(PreviousClosureRules::rowDifferenceTone(0.0), PreviousClosureRules::Tone::normal);
}

// Takes the place of the real reprinter and only notes the ids it was asked for, so a test can
// tell a reprint that was requested from one that was held back.
class RecordingReprinter final : public ClosureReprinter {
public:
    // The co_return makes this a coroutine, as the return type requires. QCoro tasks start at once
    // and nothing here is awaited, so the id is recorded by the time the call returns.
    QCoro::Task<void> reprint(qint64 closureId, const QWidget*) override {
        printed.push_back(closureId);
        co_return;
    }
    // In call order, with repeats kept, so an unwanted second print would show up in a comparison.
    std::vector<qint64> printed;
};

class ClosureHistoryTest : public CashScreensTest {
protected:
    // The override is in place before a test builds its first screen. It lends out the fixture's
    // own member, which lets the tests read what was printed.
    ClosureHistoryTest() {
        context.override(closureReprinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<ClosureReprinter>(reprinter); });
    }
    // Dialogs are closed and pending events run while the reprinter still exists. Left to the base
    // destructor, this would happen after the members of this class were destroyed.
    ~ClosureHistoryTest() override {
        host->closeAll();
        settle();
    }

    // Stores a closed closure that began eight hours before its end and returns its id. It has no
    // shifts, movements or detail rows; a test that needs them adds them.
    qint64 closed(const QDateTime& end, const QString& balance = QStringLiteral("ok")) {
        FiscalClosuresCompanion values = FiscalClosuresCompanion::insert(end.addSecs(-8 * 3600), "closed");
        values.endDateTime = end;
        values.balanceStatus = balance;
        values.openingAmount = 10000.0;
        return db.fiscalClosures().insert(values);
    }
    // Stores one payment method row. The difference is counted minus expected, so 90 counted
    // against 100 expected gives -10, and a shortage is negative.
    void detail(qint64 closureId, const QString& method, double expected, double counted,
                std::optional<QString> note = QStringLiteral("")) {
        FiscalClosureDetailsCompanion values = FiscalClosureDetailsCompanion::insert(closureId, method);
        values.expectedAmount = expected;
        values.countedAmount = counted;
        values.difference = counted - expected;
        values.note = std::move(note);
        db.fiscalClosureDetails().insert(values);
    }
    void behindTheirBack(const QString& sql) {
        db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.connection().execute(sql);
        db.connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    // Loads the closures before the page is built, then lets pending work finish, so the returned
    // page already shows its list and detail rows can have been read.
    FiscalClosurePreviousScreen* screen() {
        context.read(fiscalClosureProvider).loadClosures();
        auto* page = show(new FiscalClosurePreviousScreen(registerScreenDeps(context)));
        settle();
        return page;
    }
    // Opens the dialog directly, without going through a card. The window is shown first because
    // Qt reports a widget as visible only when its ancestors are. The cast gives null if some
    // other dialog is on top, which is why callers assert the result.
    PreviousClosureDetailDialog* openDialog(qint64 id) {
        const std::optional<FiscalClosureModel> stored = context.read(fiscalClosureProvider).getClosureById(id);
        EXPECT_TRUE(stored);
        window->show();
        showPreviousClosureDetailDialog(window.get(), registerScreenDeps(context), *stored);
        settle();
        return qobject_cast<PreviousClosureDetailDialog*>(topDialog());
    }
    static std::vector<qint64> listedIds(FiscalClosurePreviousScreen* page) { return idsOf(page->listed()); }
    template <class T>
    T* find(QWidget* in, const char* name) {
        return test_support::named<T>(in, name);
    }
    // A missing label yields a marker text instead of a null access, so the comparison fails with
    // a readable message and cannot be confused with a label that is there but empty.
    QString label(QWidget* in, const char* name) {
        auto* found = find<QLabel>(in, name);
        return found ? found->text() : QStringLiteral("<none>");
    }
    // Goes through the real button, so the toast, the query and the stored filter are exercised
    // together; setting the fields alone applies nothing.
    void apply(PreviousClosureFilter* filter) {
        click(filter->findChild<QPushButton*>(QStringLiteral("closureFilterApply")));
    }

    RecordingReprinter reprinter;
};

TEST_F(ClosureHistoryTest, WithoutThePermissionOnlyTheLockShows) {
    login(QStringLiteral("ana"));
    FiscalClosurePreviousScreen* page = screen();
    EXPECT_TRUE(page->isLocked());
    EXPECT_EQ(label(page, "closureHistoryLockedText"), QStringLiteral("No tienes permiso para ver el historial."));
    EXPECT_FALSE(page->findChild<PreviousClosureFilter*>()->isVisible());

    // The page is not rebuilt between the two logins, so it has to notice the new session and
    // unlock itself.
    grant(scene.ana, {QStringLiteral("caja.ver_cierres")});
    login(QStringLiteral("ana"));
    EXPECT_FALSE(page->isLocked());
    EXPECT_TRUE(page->filterPanel()->isVisible());
}

TEST_F(ClosureHistoryTest, TheFilterTakesTheWholeEndDayAndComesBackWithTheScreen) {
    loginAsAdmin();
    // The three closures surround the end of the chosen day: 23:59 and the following 00:00:00
    // belong to it, 00:00:01 does not. They are too old for the default week, so at first only the
    // recent one is listed.
    const QDate d(2026, 2, 20);
    const qint64 late = closed(QDateTime(d, QTime(23, 59)), QStringLiteral("faltante"));
    const qint64 midnight = closed(QDateTime(d.addDays(1), QTime(0, 0)));
    const qint64 after = closed(QDateTime(d.addDays(1), QTime(0, 0, 1)));
    const qint64 recent = closed(clock.now().addSecs(-3600));
    FiscalClosurePreviousScreen* page = screen();
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{recent}));
    EXPECT_EQ(page->headingText(), QStringLiteral("Mostrando cierres de los últimos 7 días"));

    PreviousClosureFilter* filter = page->filterPanel();
    filter->setChosenEnd(d);
    apply(filter);
    EXPECT_EQ(toastText(), QStringLiteral("Filtros aplicados"));
    // The earlier closure comes first here, unlike in the default view, because an active filter
    // keeps the order of the query.
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{late, midnight}));
    EXPECT_EQ(page->headingText(), QStringLiteral("Resultados filtrados hasta 20/02/2026"));
    EXPECT_TRUE(filter->findChild<QPushButton*>(QStringLiteral("closureFilterClear"))->isVisible());

    // "Desde" after "Hasta" finds nothing.
    filter->setChosenStart(d.addDays(2));
    apply(filter);
    EXPECT_TRUE(page->listed().empty());
    EXPECT_EQ(page->listState(), QStringLiteral("empty"));
    EXPECT_EQ(page->emptyText(), QStringLiteral("No hay cierres para los filtros aplicados 🔍"));

    // The open closure by its number: no end time, the status it opened with.
    filter->setChosenStart(std::nullopt);
    filter->setChosenEnd(std::nullopt);
    filter->numberField()->setText(QString::number(scene.closure));
    filter->setChosenStatus(QStringLiteral("ok"));
    apply(filter);
    ASSERT_EQ(page->cards().size(), 1u);
    EXPECT_EQ(page->cards()[0]->timeText(), QStringLiteral("Sin fecha"));
    EXPECT_EQ(page->cards()[0]->statusLook().message,
              QStringLiteral("Cierre completado correctamente, sin diferencias."));
    // Two spaces are expected: the fixed part of the heading ends in one and the status part
    // begins with another, with no dates between them.
    EXPECT_EQ(page->headingText(), QStringLiteral("Resultados filtrados  (OK)"));

    // Leaving and coming back: the same filter, the same fields.
    delete page;
    settle();
    page = show(new FiscalClosurePreviousScreen(registerScreenDeps(context)));
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{scene.closure}));
    EXPECT_EQ(page->filterPanel()->numberField()->text(), QString::number(scene.closure));
    EXPECT_EQ(page->filterPanel()->chosenStatus(), QStringLiteral("ok"));
    EXPECT_EQ(page->filterPanel()->findChild<QComboBox*>(QStringLiteral("closureFilterStatus"))->currentText(),
              QStringLiteral("Correcto"));

    // Only a word for a number: no filter, the seven days of the full list again.
    page->filterPanel()->numberField()->setText(QStringLiteral("doce"));
    // The status has to go as well, since it would keep the filter active by itself. Applying an
    // empty filter still reports success, but it stores an inactive filter and brings back the
    // default week.
    page->filterPanel()->setChosenStatus(std::nullopt);
    apply(page->filterPanel());
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{recent}));
    EXPECT_FALSE(ClosureHistoryView::isActive(context.read(closureFilterStateProvider).state()));
    EXPECT_EQ(toastText(), QStringLiteral("Filtros aplicados"));
    // This closure exists only to be left out of the lists above; its id is never compared.
    Q_UNUSED(after);
}

TEST_F(ClosureHistoryTest, AFailedFilterKeepsTheListAndStoresNothing) {
    loginAsAdmin();
    const qint64 recent = closed(clock.now().addSecs(-3600));
    FiscalClosurePreviousScreen* page = screen();
    // Choosing a status changes only the field. The filter is stored once its query has succeeded,
    // and the checks below depend on that order.
    page->filterPanel()->setChosenStatus(QStringLiteral("faltante"));
    // Renaming the table makes the next query fail with a real database error. It must come after
    // the page has loaded, or there would be no list to keep.
    db.connection().execute(QStringLiteral("ALTER TABLE fiscal_closures RENAME TO aside"));
    apply(page->filterPanel());
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Error al filtrar cierres: "))) << toastText().toStdString();
    // The message must be longer than its prefix, which shows that the cause is appended.
    EXPECT_GT(toastText().size(), QStringLiteral("Error al filtrar cierres: ").size());
    EXPECT_FALSE(ClosureHistoryView::isActive(context.read(closureFilterStateProvider).state()));
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{recent}));
    // The loading flag has to be reset on the failing path too, and the button to clear filters
    // stays hidden because no filter was stored.
    EXPECT_FALSE(context.read(fiscalClosureProvider).state().isLoading);
    EXPECT_FALSE(page->filterPanel()->findChild<QPushButton*>(QStringLiteral("closureFilterClear"))->isVisible());
}

TEST_F(ClosureHistoryTest, RowsAreAskedOnceForEachNewSetOfListedClosuresInOneQuery) {
    loginAsAdmin();
    const qint64 first = closed(clock.now().addSecs(-7200));
    const qint64 second = closed(clock.now().addSecs(-3600), QStringLiteral("faltante"));
    // The rows are inserted with the two closures interleaved, so the grouped order expected below
    // cannot simply be the order of insertion.
    detail(first, QStringLiteral("Efectivo"), 100, 100);
    detail(second, QStringLiteral("Efectivo"), 50, 40);
    detail(second, QStringLiteral("Tarjeta"), 10, 10);
    detail(first, QStringLiteral("Tarjeta"), 20, 20);

    FiscalClosureDetailNotifier& details = context.read(fiscalClosureDetailProvider);
    int requests = 0;
    // Only notifications sent while loading are counted, so a request adds one when it starts and
    // nothing when its result arrives.
    QObject::connect(&details, &NotifierBase::changed, [&] { requests += details.state().isLoading ? 1 : 0; });
    int statements = 0;
    // SQLite calls this as each statement starts. A lambda without captures is needed for the C
    // function pointer, so the counter travels as the context pointer; the comma expression
    // increments it and returns 0.
    sqlite3_trace_v2(
        db.connection().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) { return ++*static_cast<int*>(count), 0; }, &statements);
    context.read(fiscalClosureProvider).loadClosures();
    // Loading the closures runs statements of its own. Taking the count here leaves only those
    // caused by opening the page: a single one for the rows of both closures.
    const int afterLoad = statements;
    auto* page = show(new FiscalClosurePreviousScreen(registerScreenDeps(context)));
    settle();
    // Tracing is switched off before the test goes on, because the callback writes to a local
    // variable and later statements should not be counted.
    sqlite3_trace_v2(db.connection().handle(), 0, nullptr, nullptr);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(statements - afterLoad, 1);
    QStringList read;
    for (const FiscalClosureDetailModel& row : details.state().details)
        read << QStringLiteral("%1 %2").arg(row.closureId).arg(row.paymentMethod);
    EXPECT_EQ(read, QStringList({QStringLiteral("%1 Efectivo").arg(first), QStringLiteral("%1 Tarjeta").arg(first),
                                 QStringLiteral("%1 Efectivo").arg(second), QStringLiteral("%1 Tarjeta").arg(second)}));
    EXPECT_EQ(page->listState(), QStringLiteral("list"));

    // The same ids again (a reload, a dialog's own read): no new request.
    context.read(fiscalClosureProvider).loadClosures();
    // This replaces the shared rows with those of one closure and raises the count from 1 to 2.
    // The page still lists the same ids, so it must not answer with a request of its own.
    details.loadDetails(second);
    settle();
    EXPECT_EQ(requests, 2);  // the dialog's own
    page->filterPanel()->setChosenStatus(QStringLiteral("faltante"));
    apply(page->filterPanel());
    settle();
    // The filter shrinks the listed set from two closures to one, and a changed set asks again
    // even though the remaining closure was read before.
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{second}));

    // "Limpiar filtros" lists the week again and asks for its rows once.
    click(page->filterPanel()->findChild<QPushButton*>(QStringLiteral("closureFilterClear")));
    settle();
    EXPECT_EQ(toastText(), QStringLiteral("Filtros limpiados"));
    EXPECT_EQ(requests, 4);
    // Two rows for each of the two closures: the rows of the week have replaced those of the
    // filtered view.
    EXPECT_EQ(details.state().details.size(), 4u);
    EXPECT_EQ(listedIds(page), (std::vector<qint64>{second, first}));
    EXPECT_EQ(page->filterPanel()->numberField()->text(), QString());
}

TEST_F(ClosureHistoryTest, AFilterOverYearsBuildsAPageOfCardsAndReadsOnlyTheirRows) {
    loginAsAdmin();
    // Two full pages and five more, so the list needs a third, partly filled page.
    constexpr int kClosures = 2 * FiscalClosurePreviousScreen::kCardPage + 5;
    // The newest of these ended 30 days ago, which keeps them all out of the default week; they
    // appear only through the filter. Each has one row, so counting rows counts closures.
    for (int day = 0; day < kClosures; ++day)
        detail(closed(clock.now().addDays(-30 - day)), QStringLiteral("Efectivo"), 100, 100);
    FiscalClosurePreviousScreen* page = screen();
    page->filterPanel()->setChosenStatus(QStringLiteral("ok"));
    apply(page->filterPanel());
    settle();
    const std::size_t listed = page->listed().size();
    // At least, not exactly: the open closure of the scene can match the status ok as well.
    ASSERT_GE(listed, std::size_t(kClosures));
    ASSERT_EQ(page->cards().size(), std::size_t(FiscalClosurePreviousScreen::kCardPage));
    std::set<qint64> built;
    for (PreviousClosureCard* card : page->cards()) built.insert(card->closure().id);
    std::set<qint64> read;
    for (const FiscalClosureDetailModel& row : context.read(fiscalClosureDetailProvider).state().details)
        read.insert(row.closureId);
    // The sets are sorted, as std::includes requires. A subset is enough because a card may belong
    // to a closure without rows; the next check excludes an empty set, which would pass trivially.
    EXPECT_TRUE(std::includes(built.begin(), built.end(), read.begin(), read.end()));
    EXPECT_FALSE(read.empty());

    // Scrolling to the end builds the rest, a page at a time, in list order.
    QScrollBar* bar = page->findChild<QScrollArea*>()->verticalScrollBar();
    // The maximum is read again on each pass because new cards make the content taller. The limit
    // of ten passes turns a list that stops growing into a failed assertion instead of an endless
    // loop.
    for (int pass = 0; pass < 10 && page->cards().size() < listed; ++pass) {
        bar->setValue(bar->maximum());
        settle();
    }
    ASSERT_EQ(page->cards().size(), listed);
    for (std::size_t i = 0; i < listed; ++i) EXPECT_EQ(page->cards()[i]->closure().id, page->listed()[i].id);
    EXPECT_EQ(page->listState(), QStringLiteral("list"));
    // The rows of later pages are added to those already read: one per inserted closure, and none
    // for another closure in the list.
    EXPECT_EQ(context.read(fiscalClosureDetailProvider).state().details.size(), std::size_t(kClosures));
}

// Years of closures behind the week: opening reads the week and the newest
// few, not the history, and still lists the week newest first.
TEST_F(ClosureHistoryTest, OpeningReadsTheRecentClosuresOnlyAndListsTheWeek) {
    loginAsAdmin();
    std::vector<qint64> week;
    for (int day = 60; day >= 1; --day) {
        const qint64 id = closed(clock.now().addDays(-day));
        // Closures go in from oldest to newest, so inserting at the front leaves the ids newest
        // first. Day 7 is excluded because exactly seven days is already outside the window,
        // leaving days 6 to 1.
        if (day < 7) week.insert(week.begin(), id);
    }
    FiscalClosurePreviousScreen* page = screen();
    const std::vector<FiscalClosureModel>& read = context.read(fiscalClosureProvider).state().closures;
    // An upper limit, not an exact count, since a closure of the week can also be one of the
    // newest that are kept.
    EXPECT_LE(read.size(), std::size_t(FiscalClosureState::kNewestKept + 7));
    EXPECT_EQ(listedIds(page), week);
}

TEST_F(ClosureHistoryTest, APickedDayComesFromTheInWindowPickerWithinItsRange) {
    loginAsAdmin();
    FiscalClosurePreviousScreen* page = screen();
    click(page->filterPanel()->findChild<QPushButton*>(QStringLiteral("closureFilterStart")));
    auto* calendar = inDialog<QCalendarWidget>("datePickerCalendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->minimumDate(), QDate(2023, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), clock.now().date());
    // With no day chosen yet, the picker starts on the present day, which is also the last one
    // allowed.
    EXPECT_EQ(calendar->selectedDate(), clock.now().date());
    // Selecting a day in the calendar is not enough; the panel receives it when the dialog is
    // accepted.
    calendar->setSelectedDate(QDate(2025, 12, 24));
    click(inDialog<QPushButton>("datePickerAccept"));
    EXPECT_EQ(page->filterPanel()->chosenStart(), QDate(2025, 12, 24));
    EXPECT_EQ(page->filterPanel()->findChild<QPushButton*>(QStringLiteral("closureFilterStart"))->text(),
              QStringLiteral("24/12/2025"));
    // Cancelling keeps the day.
    click(page->filterPanel()->findChild<QPushButton*>(QStringLiteral("closureFilterStart")));
    click(inDialog<QPushButton>("datePickerCancel"));
    EXPECT_EQ(page->filterPanel()->chosenStart(), QDate(2025, 12, 24));
}

TEST_F(ClosureHistoryTest, ACardOpensItsDetailWithItsOwnRowsAndTotals) {
    loginAsAdmin();
    const qint64 id = closed(clock.now().addSecs(-3600), QStringLiteral("faltante"));
    // Row by row the differences are -10.00, -0.01 and +0.02, which add up to the -9.99 in the
    // footer. The totals run over all three rows while the table shows two: an amount of exactly
    // one cent is not enough to show a row.
    detail(id, QStringLiteral("Efectivo"), 100.0, 90.0, QStringLiteral("Faltó cambio"));
    detail(id, QStringLiteral("Tarjeta"), 0.01, 0.0);  // hidden, yet in the totals
    detail(id, QStringLiteral("Sinpe"), 0.0, 0.02);    // shown: counted above a cent
    FiscalClosurePreviousScreen* page = screen();
    ASSERT_EQ(page->cards().size(), 1u);
    click(page->cards()[0]);
    auto* dialog = qobject_cast<PreviousClosureDetailDialog*>(topDialog());
    ASSERT_TRUE(dialog);
    settle();
    EXPECT_FALSE(dialog->isLoading());
    EXPECT_EQ(label(dialog, "closureDetailTitle"), QStringLiteral("Detalle Cierre #%1").arg(id));
    auto* table = dialog->findChild<PreviousClosureDetailTable*>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->shownRows(), 2);
    EXPECT_EQ(label(table, "closureTotalExpected"), QStringLiteral("₡100.01"));
    EXPECT_EQ(label(table, "closureTotalCounted"), QStringLiteral("₡90.02"));
    EXPECT_EQ(label(table, "closureTotalDifference"), QStringLiteral("₡-9.99"));
    auto* info = dialog->findChild<PreviousClosureDetailInfo*>();
    // Only the first row carries a note, so the empty notes of the other two must not add anything
    // to the observation.
    EXPECT_EQ(info->observationText(), QStringLiteral("Faltó cambio"));
    EXPECT_EQ(info->cashierText(), QStringLiteral("Sin turnos registrados"));
    EXPECT_EQ(label(info, "closureInfoBadge"), QStringLiteral("FALTANTE"));
    EXPECT_EQ(dialog->findChild<PreviousClosureMovementsPanel*>()->shown(),
              PreviousClosureMovementsPanel::Shown::empty);
    EXPECT_EQ(label(dialog, "closureMovementsNote"), QStringLiteral("Sin movimientos registrados"));

    // The rows are loaded and not empty at this point, which lets the request through to the
    // reprinter exactly once.
    click(find<QPushButton>(dialog, "closureDetailReprint"));
    EXPECT_EQ(reprinter.printed, (std::vector<qint64>{id}));
    click(find<QPushButton>(dialog, "closureDetailClose"));
    EXPECT_EQ(host->count(), 0);
}

TEST_F(ClosureHistoryTest, TheCashierIsTheShiftsUserOrTheirNumberOrHowMany) {
    const qint64 none = closed(clock.now().addSecs(-7200));
    const qint64 gone = closed(clock.now().addSecs(-3600));
    const qint64 three = closed(clock.now().addSecs(-1800));
    const qint64 leaver = db.users().insert(
        UsersCompanion::insert(QStringLiteral("temporal"), FakeUserAccounts::hashOf(QStringLiteral("x"))));
    // The shift is stored while its user still exists, and the user is removed afterwards. That
    // leaves a shift whose user id leads nowhere, and the label falls back to that number.
    db.workShifts().insert(WorkShiftsCompanion::insert(gone, leaver, clock.now().addSecs(-5000)));
    behindTheirBack(QStringLiteral("DELETE FROM users WHERE id = %1").arg(leaver));
    const QString leaverLabel = QStringLiteral("Cajero #%1").arg(leaver);
    // One user appears twice, so the expected 3 shows that shifts are counted, not different
    // people.
    for (qint64 user : {scene.ana, scene.beto, scene.ana})
        db.workShifts().insert(WorkShiftsCompanion::insert(three, user, clock.now().addSecs(-3000)));
    struct Case {
        qint64 closure;
        QString cashier;
    };
    for (const Case& c :
         {Case{none, QStringLiteral("Sin turnos registrados")}, Case{gone, leaverLabel},
          Case{three, QStringLiteral("Varios (3 turnos)")}, Case{scene.closure, QStringLiteral("Varios (2 turnos)")}}) {
        SCOPED_TRACE(c.cashier.toStdString());
        PreviousClosureDetailDialog* dialog = openDialog(c.closure);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<PreviousClosureDetailInfo*>()->cashierText(), c.cashier);
        // The shifts tab has to use the same fallback label as the info panel for a user who is
        // gone.
        if (c.closure == gone) {
            dialog->selectTab(1);
            ASSERT_EQ(dialog->shiftsTab()->cards().size(), 1u);
            EXPECT_EQ(dialog->shiftsTab()->cards()[0]->shift().cashier, leaverLabel);
        }
        // Each dialog is closed before the next opens, so that the top dialog is the one for the
        // current case.
        host->closeAll();
        settle();
    }
}

TEST_F(ClosureHistoryTest, ShiftCardsHoldTheirOwnMovementsAndTheSummaryAllOfThem) {
    // This movement belongs to the closure but to no shift. It must appear in the summary, which
    // has five entries, and on neither card, which hold two each.
    CashMovementsCompanion loose = CashMovementsCompanion::insert(scene.closure, 300.0, "Ingreso");
    loose.methodId = scene.cash;
    loose.description = QStringLiteral("Fondo sin turno");
    loose.createdAt = scene.at(200);
    db.cashMovements().insert(loose);
    PreviousClosureDetailDialog* dialog = openDialog(scene.closure);
    ASSERT_TRUE(dialog);
    auto* panel = dialog->findChild<PreviousClosureMovementsPanel*>();
    QStringList summary;
    // Title and amount are joined to check both and their order at once. Withdrawals carry a
    // positive amount, so the title alone tells the direction.
    for (QWidget* tile : panel->findChildren<QWidget*>(QStringLiteral("movementTile")))
        summary << label(tile, "movementTileTitle") + u' ' + label(tile, "movementTileAmount");
    EXPECT_EQ(summary,
              QStringList({QStringLiteral("Ingreso · Efectivo ₡300.00"), QStringLiteral("Ingreso · Sinpe ₡200.00"),
                           QStringLiteral("Retiro · Efectivo ₡800.00"), QStringLiteral("Retiro · Efectivo ₡1,500.00"),
                           QStringLiteral("Ingreso · Efectivo ₡5,000.00")}));

    dialog->selectTab(1);
    PreviousClosureShiftsTab* shifts = dialog->shiftsTab();
    ASSERT_EQ(shifts->shown(), PreviousClosureShiftsTab::Shown::list);
    const std::vector<PreviousClosureShiftCard*> cards = shifts->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->shift().cashier, QStringLiteral("beto"));  // newest start first
    EXPECT_EQ(cards[0]->shift().movements.size(), 2u);
    EXPECT_EQ(cards[1]->shift().movements.size(), 2u);
    // A shift that has not ended shows a word in place of its end time.
    EXPECT_TRUE(label(cards[0], "shiftCardTimes").endsWith(QStringLiteral("  ➔  Activo")));
    EXPECT_EQ(label(cards[0], "shiftCardDifference"), QStringLiteral("OK"));
    // The expansion is checked through the button, whose text must change together with the state
    // and the visibility of the extra part.
    ASSERT_TRUE(cards[0]->canExpand());
    auto* toggle = find<QPushButton>(cards[0], "shiftCardToggle");
    EXPECT_EQ(toggle->text(), QStringLiteral("Ver info completa"));
    click(toggle);
    EXPECT_TRUE(cards[0]->isExpanded());
    EXPECT_EQ(toggle->text(), QStringLiteral("Ocultar"));
    EXPECT_TRUE(find<QWidget>(cards[0], "shiftCardMore")->isVisible());
}

TEST_F(ClosureHistoryTest, FailedReadsSayWhatFailedAndTheReprintTakesNoOtherClosuresRows) {
    const qint64 other = closed(clock.now().addSecs(-7200));
    detail(other, QStringLiteral("Efectivo"), 500, 500, QStringLiteral("Nota de otro cierre"));
    const qint64 empty = closed(clock.now().addSecs(-3600));
    // The history left another closure's rows in the shared state.
    context.read(fiscalClosureDetailProvider).loadDetailsForClosures({other});

    PreviousClosureDetailDialog* dialog = openDialog(empty);
    ASSERT_TRUE(dialog);
    // An engaged but empty value means the read succeeded and found nothing; a failed read leaves
    // no value at all, as checked further down.
    EXPECT_TRUE(dialog->rows() && dialog->rows()->empty());
    EXPECT_EQ(dialog->findChild<PreviousClosureDetailTable*>()->shownRows(), 0);
    EXPECT_EQ(dialog->findChild<PreviousClosureDetailInfo*>()->observationText(),
              QStringLiteral("Sin observaciones registradas."));
    click(find<QPushButton>(dialog, "closureDetailReprint"));
    EXPECT_EQ(toastText(), QStringLiteral("Reimprimiendo cierre..."));
    // The toast appears, yet nothing reaches the reprinter, because the dialog has no rows of its
    // own to print.
    EXPECT_TRUE(reprinter.printed.empty());
    host->closeAll();
    settle();

    // This time the shared state holds rows of the very closure that is opened. When the dialog's
    // own read fails, it must still report the error and not fall back on them.
    context.read(fiscalClosureDetailProvider).loadDetailsForClosures({other});
    db.connection().execute(QStringLiteral("ALTER TABLE fiscal_closure_details RENAME TO aside"));
    // Details and movements are read separately, so both tables are put out of reach to make each
    // part of the dialog report its own failure.
    db.connection().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO aside_movements"));
    dialog = openDialog(other);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->rows());
    EXPECT_TRUE(label(dialog, "closureDetailError").startsWith(QStringLiteral("Error al cargar el detalle: ")));
    // After a failed read the table is not built at all, which sets an error apart from the
    // earlier closure whose table exists with zero rows.
    EXPECT_EQ(dialog->findChild<PreviousClosureDetailTable*>(), nullptr);
    EXPECT_EQ(dialog->findChild<PreviousClosureDetailInfo*>()->observationText(),
              QStringLiteral("Sin observaciones registradas."));
    EXPECT_EQ(label(dialog, "closureMovementsNote"), QStringLiteral("Error al cargar movimientos"));
    click(find<QPushButton>(dialog, "closureDetailReprint"));
    EXPECT_TRUE(reprinter.printed.empty());
    dialog->selectTab(1);
    // The table of shifts is untouched, but a shift card holds its movements, so the failed
    // movement read takes the whole tab into its error state.
    EXPECT_EQ(dialog->shiftsTab()->shown(), PreviousClosureShiftsTab::Shown::error);
    EXPECT_TRUE(label(dialog, "closureShiftsNote").startsWith(QStringLiteral("Error al cargar turnos: ")));
}

}  // namespace
