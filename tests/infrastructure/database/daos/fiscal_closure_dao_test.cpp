/*
 * Checks how register closures are opened, recovered after a failed insert, closed and listed, and
 * how their detail rows are stored as a batch. Most tests build their state through the two DAOs
 * and read it back through them. Conditions the DAOs cannot produce, such as a rival program, a
 * refused insert or an odd status text, are made with raw SQL. Several tests also listen to the
 * connection's change bus, because a call that writes nothing must not wake its listeners.
 */
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "core/app_error.h"
#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"

#include "dao_test_database.h"

#include <sqlite3.h>
#include <QSignalSpy>

namespace {
// Base classes are constructed before members, so db() is already open when these two initialisers
// run.
class FiscalClosureDaoTest : public DaoTestDatabase {
protected:
    FiscalClosureDao dao{db()};
    FiscalClosureDetailDao details{db()};
};

// The difference is counted minus expected, so a shortage is negative: 100 expected and 90 counted
// gives -10.
FiscalClosureDetailsCompanion detail(qint64 closureId, const QString& method, double expected, double counted) {
    FiscalClosureDetailsCompanion values = FiscalClosureDetailsCompanion::insert(closureId, method);
    values.expectedAmount = expected;
    values.countedAmount = counted;
    values.difference = counted - expected;
    values.note = QString();
    return values;
}
}  // namespace

TEST_F(FiscalClosureDaoTest, FirstOpeningStoresAnOpenClosureAndLaterOnesReturnIt) {
    // One second of slack lets a start time stored without its milliseconds still pass the
    // comparison below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(dao.openClosure(25000), 1);
    const FiscalClosureModel open = *dao.getOpenClosure();
    EXPECT_EQ(open.id, 1);
    EXPECT_EQ(open.openingAmount, 25000);
    EXPECT_EQ(open.totalCash, 0.0);
    EXPECT_EQ(open.totalCard, 0.0);
    EXPECT_EQ(open.status, ClosureStatus::open);
    EXPECT_EQ(open.balanceStatus, QStringLiteral("ok"));
    EXPECT_FALSE(open.endDateTime.has_value());
    EXPECT_GE(open.startDateTime, before);

    // Created after the first opening, so the count covers just the second call. That call must
    // return the existing id, drop its amount of 999 and report no change.
    QSignalSpy changes(&connection().bus(), &TableChangeBus::tablesChanged);
    EXPECT_EQ(dao.openClosure(999), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(dao.getById(1)->openingAmount, 25000);
    EXPECT_EQ(rowCount("fiscal_closures"), 1);
}

TEST_F(FiscalClosureDaoTest, OpeningThatLosesTheRaceReturnsTheWinner) {
    // With a closed row already present, a recovery that picked up just any closure would return
    // the wrong id and be caught below.
    const qint64 closed = addClosedClosure();
    // Another program opens the register between our look-up and our insert:
    // the insert statement is being prepared when the rival commits.
    struct Rival {
        // The rival needs its own connection: SQLite forbids an authorizer callback to modify the
        // connection that called it.
        SqliteConnection connection;
        bool done = false;
    } rival{SqliteConnection(path())};
    sqlite3_set_authorizer(
        connection().handle(),
        [](void* context, int action, const char* table, const char*, const char*, const char*) {
            auto* other = static_cast<Rival*>(context);
            // The action is tested first because the meaning of the string argument depends on it.
            // The flag is set before the rival's insert runs and limits it to one row, even if our
            // insert is prepared again.
            if (action == SQLITE_INSERT && !other->done && qstrcmp(table, "fiscal_closures") == 0) {
                other->done = true;
                other->connection.execute(QStringLiteral(
                    "INSERT INTO fiscal_closures (start_date_time, status, opening_amount) VALUES (0, 'open', 5)"));
            }
            // Lets our own statement be prepared as usual; the callback is used for its timing,
            // not to forbid anything.
            return SQLITE_OK;
        },
        &rival);
    const qint64 id = dao.openClosure(100);
    // Removed as soon as the call is over, since SQLite would otherwise keep a pointer to a local
    // variable.
    sqlite3_set_authorizer(connection().handle(), nullptr, nullptr);
    // If the callback never fired there was no race, and the checks below would prove nothing.
    ASSERT_TRUE(rival.done);
    EXPECT_NE(id, closed);
    EXPECT_EQ(dao.getOpenClosure()->id, id);
    EXPECT_EQ(dao.getOpenClosure()->openingAmount, 5);
    // The closed row and the rival's remain. Our amount of 100 was not stored anywhere.
    EXPECT_EQ(rowCount("fiscal_closures"), 2);
}

TEST_F(FiscalClosureDaoTest, OpeningFailsWhenNothingOpenCanBeRecovered) {
    // The trigger makes the insert fail while no open row exists, so the look-up that follows the
    // failure finds nothing either. Being temporary, it belongs to this connection alone.
    connection().execute(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON fiscal_closures BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    try {
        dao.openClosure(100);
        FAIL();
    } catch (const std::runtime_error& error) {
        // The text must hold both the fixed explanation and the cause given by SQLite, so that the
        // user's report shows why the insert failed.
        const QString message = exceptionMessage(error);
        EXPECT_TRUE(message.startsWith(QStringLiteral("No se pudo abrir cierre ni recuperar el existente: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("disco lleno")));
    }
    EXPECT_EQ(rowCount("fiscal_closures"), 0);
}

TEST_F(FiscalClosureDaoTest, ClosingKeepsOrWritesTheBalanceStatus) {
    const QDateTime end(QDate(2024, 2, 1), QTime(20, 15, 30));
    const qint64 first = dao.openClosure(0);
    dao.updateClosure(first, end);
    // This gives a new row just because the first closure was closed before; otherwise the first
    // id would come back.
    const qint64 second = dao.openClosure(0);
    dao.updateClosure(second, end, QStringLiteral("faltante"));
    dao.updateClosure(777, end, QStringLiteral("sobrante"));  // unknown id: nothing happens

    const FiscalClosureModel a = *dao.getById(first);
    EXPECT_EQ(a.status, ClosureStatus::closed);
    EXPECT_EQ(a.endDateTime, end);
    // Closing without a balance status keeps the "ok" that the opening stored.
    EXPECT_EQ(a.balanceStatus, QStringLiteral("ok"));
    EXPECT_EQ(dao.getById(second)->balanceStatus, QStringLiteral("faltante"));
    EXPECT_FALSE(dao.getOpenClosure().has_value());
    EXPECT_FALSE(dao.getById(777).has_value());
    EXPECT_EQ(dao.getAllClosures().size(), 2u);
}

// A closure a day for 40 days, closed in the evening; the last one still open.
TEST_F(FiscalClosureDaoTest, TheRecentClosuresAreTheNewestAndTheWeeksClosedOnesWhateverTheHistory) {
    const QDate first(2024, 1, 1);
    // Ids run from 1 to 40, and id n is opened on day n - 1. Each must be closed before the next
    // opening, or openClosure would keep returning the same one.
    for (int day = 0; day < 40; ++day) {
        const qint64 id = dao.openClosure(0);
        if (day < 39) dao.updateClosure(id, QDateTime(first.addDays(day), QTime(20, 0)));
    }
    // This is 9 February at 9:00, so a week back is 2 February at 9:00. Closure 33 ended that
    // evening and is inside; closure 32 ended the evening before and is outside.
    const QDateTime now(first.addDays(39), QTime(9, 0));
    auto idsOf = [](const std::vector<FiscalClosureModel>& closures) {
        std::vector<qint64> ids;
        for (const FiscalClosureModel& closure : closures) ids.push_back(closure.id);
        return ids;
    };
    // The open one and the two before it, then the older ones closed in the week.
    EXPECT_EQ(idsOf(dao.getRecentClosures(now.addDays(-7), 3)), (std::vector<qint64>{40, 39, 38, 37, 36, 35, 34, 33}));
    // A window with nothing closed in it still gives the newest.
    EXPECT_EQ(idsOf(dao.getRecentClosures(now.addDays(7), 3)), (std::vector<qint64>{40, 39, 38}));
    EXPECT_EQ(dao.lastClosedId(), 39);
}

TEST_F(FiscalClosureDaoTest, AnEmptyRegisterHasNoRecentClosuresAndNoLastClosedOne) {
    EXPECT_TRUE(dao.getRecentClosures(QDateTime::currentDateTime().addDays(-7), 3).empty());
    EXPECT_FALSE(dao.lastClosedId().has_value());
    dao.openClosure(0);
    EXPECT_FALSE(dao.lastClosedId().has_value());  // open is not closed
}

TEST_F(FiscalClosureDaoTest, OnlyExactlyClosedReadsAsClosed) {
    const qint64 id = addClosedClosure();
    // Reading a row turns a status other than exactly "closed" into open, while the look-up for
    // the open closure compares the stored text. This row therefore reads as open but is not found
    // as the open one.
    connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'Closed'"), {}, {});
    EXPECT_EQ(dao.getById(id)->status, ClosureStatus::open);
    EXPECT_FALSE(dao.getOpenClosure().has_value());  // the look-up asks for "open" itself
}

TEST_F(FiscalClosureDaoTest, DetailsAreStoredAllOrNoneAndReadInInsertOrder) {
    const qint64 closure = dao.openClosure(0);
    QSignalSpy changes(&connection().bus(), &TableChangeBus::tablesChanged);
    details.insertMultipleDetails({});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(details.getDetailsByClosureId(closure).empty());

    // The names are deliberately not in alphabetical order, so sorting by name instead of by
    // insertion would show.
    const std::vector<FiscalClosureDetailsCompanion> rows = {detail(closure, QStringLiteral("Tarjeta"), 50, 50),
                                                             detail(closure, QStringLiteral("Efectivo"), 100, 90)};
    details.insertMultipleDetails(rows);
    // Two rows but one signal: the batch is reported as a whole.
    EXPECT_EQ(changes.count(), 1);
    const auto stored = details.getDetailsByClosureId(closure);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].paymentMethod, QStringLiteral("Tarjeta"));
    EXPECT_EQ(stored[1].paymentMethod, QStringLiteral("Efectivo"));
    EXPECT_EQ(stored[1].difference, -10);

    // A note over 150 characters spoils the whole batch.
    std::vector<FiscalClosureDetailsCompanion> spoiled = rows;
    // The bad row comes second, so a first row written before the failure would be noticed. The
    // counts below stay at two rows and one signal.
    spoiled[1].note = QString(151, u'x');
    EXPECT_THROW(details.insertMultipleDetails(spoiled), InvalidDataError);
    EXPECT_EQ(details.getDetailsByClosureId(closure).size(), 2u);
    EXPECT_EQ(changes.count(), 1);
}
