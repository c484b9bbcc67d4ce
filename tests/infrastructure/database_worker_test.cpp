// The worker connection and the post-commit actions: reads awaited on the
// worker's own thread, its failures and writes coming back to the caller,
// and actions that run only after the outermost commit.

#include "infrastructure/database/worker/database_worker.h"
#include "core/manual_timers.h"
#include "infrastructure/database/sqlite/post_commit_actions.h"
#include "infrastructure/database/sqlite/sqlite_error.h"
#include "support/drive_task.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Adds to the table fixture a way to wait for a coroutine from an ordinary test body, with timers
// that follow a manual clock.
class DatabaseWorkerTest : public TableFixture {
protected:
    CategoriesTable table() { return CategoriesTable(db.get()); }
    template <class T>
    T await(QCoro::Task<T> task) {
        return test_support::drive(std::move(task), timers);
    }

    // Declared before timers, which keeps its address; members are destroyed in reverse order, so
    // the clock outlives its user.
    ManualClock clock;
    ManualTimers timers{&clock};
};

TEST_F(DatabaseWorkerTest, ReadsWhatTheMainConnectionCommittedOnItsOwnThread) {
    table().insert(CategoriesCompanion::insert("Panes"));
    table().insert(CategoriesCompanion::insert("Dulces"));
    DatabaseWorker worker(path, db->sharedBus());
    // Written on the worker's thread and read here only after await has returned, so the two
    // accesses do not overlap.
    QThread* ran = nullptr;
    const std::vector<Category> rows = await(worker.run([&](SqliteConnection& connection) {
        ran = QThread::currentThread();
        return CategoriesTable(&connection).select(QStringLiteral("ORDER BY id"));
    }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, QStringLiteral("Dulces"));
    EXPECT_NE(ran, QThread::currentThread());
    // Foreign keys hold there too.
    EXPECT_EQ(await(worker.run([](SqliteConnection& c) {
                  return std::get<qint64>(c.queryValue(QStringLiteral("PRAGMA foreign_keys")).storage());
              })),
              1);
}

// The missing table makes the statement fail inside the job; the exception must surface from await
// with its type kept, and the next job must still get its answer.
TEST_F(DatabaseWorkerTest, AFailureOnTheWorkerReachesTheAwaitingCaller) {
    DatabaseWorker worker(path, db->sharedBus());
    EXPECT_THROW(
        await(worker.run([](SqliteConnection& c) { return c.queryValue(QStringLiteral("SELECT * FROM nada")); })),
        SqliteError);
    // The connection goes on serving.
    EXPECT_EQ(await(worker.run([](SqliteConnection& c) {
                  return std::get<qint64>(c.queryValue(QStringLiteral("SELECT 7")).storage());
              })),
              7);
}

TEST_F(DatabaseWorkerTest, AWriteOnTheWorkerIsAnnouncedOnTheSharedBusOnTheCallersThread) {
    DatabaseWorker worker(path, db->sharedBus());
    std::vector<std::pair<TableSet, QThread*>> heard;
    QObject receiver;
    // With receiver as context the slot runs on the thread receiver lives on, even when the signal
    // comes from another. It is declared after heard, so it is destroyed first and the connection
    // ends while the vector still exists.
    QObject::connect(&db->bus(), &TableChangeBus::tablesChanged, &receiver,
                     [&](const TableSet& tables) { heard.emplace_back(tables, QThread::currentThread()); });
    await(worker.run([](SqliteConnection& c) {
        c.transaction([&] { CategoriesTable(&c).insert(CategoriesCompanion::insert("Panes")); });
        return true;
    }));
    // The job's result and the announcement reach this thread separately, so the test goes on
    // advancing until the signal has been heard.
    test_support::advanceUntil(timers, [&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, TableSet{"categories"});
    EXPECT_EQ(heard[0].second, QThread::currentThread());
    EXPECT_EQ(count(QStringLiteral("categories")), 1);
}

TEST_F(DatabaseWorkerTest, JobsRunOneAtATimeInTheOrderGiven) {
    DatabaseWorker worker(path, db->sharedBus());
    std::vector<int> order;
    // The sleep gives the second job time to overtake if jobs could run side by side. Both push to
    // order without a lock, which is sound only because the worker runs them one after the other.
    auto first = worker.run([&](SqliteConnection&) {
        QThread::msleep(30);
        order.push_back(1);
        return 1;
    });
    auto second = worker.run([&](SqliteConnection&) {
        order.push_back(2);
        return 2;
    });
    // Awaited in reverse on purpose: the order of waiting must not change the order of running.
    EXPECT_EQ(await(std::move(second)), 2);
    EXPECT_EQ(await(std::move(first)), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DatabaseWorkerTest, PostCommitActionsRunAfterTheOutermostCommitAndItsAnnouncement) {
    std::vector<QString> events;
    QObject::connect(&db->bus(), &TableChangeBus::tablesChanged, [&](const TableSet&) { events.push_back("bus"); });
    // With no transaction open there is no commit to wait for, so the action runs at once, inside
    // add.
    PostCommitActions::add(*db, [&] { events.push_back("outside"); });
    EXPECT_EQ(events, std::vector<QString>{"outside"});
    events.clear();

    db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Panes"));
        // The end of the nested transaction is not the real commit, since the outer one can still
        // roll back; its action therefore waits with the outer ones and keeps its place ahead of
        // them.
        db->transaction([&] { PostCommitActions::add(*db, [&] { events.push_back("inner"); }); });
        PostCommitActions::add(*db, [&] { events.push_back("outer"); });
    });
    // The announcement has arrived when transaction() returns, while the actions wait for the
    // event loop. That gives them the order bus, inner, outer.
    EXPECT_EQ(events, std::vector<QString>{"bus"});
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<QString>{"bus", "inner", "outer"}));
}

TEST_F(DatabaseWorkerTest, ARollbackDropsThePostCommitActions) {
    std::vector<QString> events;
    EXPECT_THROW(db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Panes"));
        PostCommitActions::add(*db, [&] { events.push_back("lost"); });
        throw std::runtime_error("falló");
    }),
                 std::runtime_error);
    // A second, successful commit follows to show that the lost action was dropped and not merely
    // left waiting for the next commit.
    db->transaction([&] {
        table().insert(CategoriesCompanion::insert("Dulces"));
        PostCommitActions::add(*db, [&] { events.push_back("kept"); });
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(events, std::vector<QString>{"kept"});
}

}  // namespace
