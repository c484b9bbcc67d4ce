/*
 * Exercises the life of a work shift: opening finds the user's open shift in that closure or
 * stores a new one, closing writes the count, and detail rows go in as a batch. Shifts are opened
 * through createShift, while rawShift inserts rows directly where several must stand side by side
 * in chosen states. Results are read back through the DAO, or from the table for the reported
 * cash. The last test watches the table and expects one notification for a committed change and
 * none for a rollback.
 */
#include "infrastructure/database/daos/work_shifts_dao.h"

#include "core/state/watched_query.h"
#include "infrastructure/services/local_log_service.h"

#include <QSignalSpy>

#include "dao_test_database.h"

namespace {
class WorkShiftsDaoTest : public DaoTestDatabase {
protected:
    void SetUp() override {
        closure = addClosedClosure();
        otherClosure = addClosedClosure();
        user = addUser(QStringLiteral("ana"));
        otherUser = addUser(QStringLiteral("beto"));
    }
    // A row as an older version could leave it, bypassing the find-or-create.
    qint64 rawShift(qint64 closureId, qint64 userId, const QDateTime& start, const QString& status) {
        WorkShiftsCompanion values = WorkShiftsCompanion::insert(closureId, userId, start);
        // The status is free, so a second open shift for one user and closure can be stored, which
        // createShift would not do.
        values.status = status;
        return db().workShifts().insert(values);
    }
    // db() is called while the fixture is being built, before SetUp, so the base class must have
    // its database ready by then.
    WorkShiftsDao dao{db()};
    qint64 closure = 0, otherClosure = 0, user = 0, otherUser = 0;
    const QDateTime nine{QDate(2024, 6, 3), QTime(9, 0)};
};
}  // namespace

TEST_F(WorkShiftsDaoTest, NewShiftReadsBackOpen) {
    const qint64 id =
        dao.createShift(closure, QStringLiteral("Apertura automática al iniciar caja"), nine, user, 15000);
    // No end time and a difference of 0.0 are what a new shift shows until it is closed.
    const WorkShiftModel expected{id,
                                  closure,
                                  user,
                                  nine,
                                  std::nullopt,
                                  15000,
                                  0.0,
                                  QStringLiteral("open"),
                                  QStringLiteral("Apertura automática al iniciar caja")};
    EXPECT_EQ(dao.getShiftById(id), expected);
    EXPECT_EQ(dao.getOpenShiftByUser(closure, user), expected);
    const WorkShift row = *db().workShifts().selectSingle(QStringLiteral("WHERE id = ?"), {id});
    EXPECT_EQ(row.reportedCash, 0.0);
    EXPECT_FALSE(dao.getShiftById(id + 1).has_value());
}

TEST_F(WorkShiftsDaoTest, CreatingAgainReturnsTheOpenShift) {
    const qint64 first = dao.createShift(closure, std::nullopt, nine, user, 100);
    // The later start, remark and amount of the second call are not used: the opening amount is
    // still 100 at the end.
    EXPECT_EQ(dao.createShift(closure, QStringLiteral("otra"), nine.addSecs(60), user, 200), first);
    // The rule goes by closure and user together, so a change of either one gives a new shift.
    const qint64 elsewhere = dao.createShift(otherClosure, std::nullopt, nine, user, 0);
    const qint64 colleague = dao.createShift(closure, std::nullopt, nine, otherUser, 0);
    EXPECT_NE(elsewhere, first);
    EXPECT_NE(colleague, first);
    EXPECT_EQ(rowCount("work_shifts"), 3);
    EXPECT_EQ(dao.getShiftById(first)->openingAmount, 100);
}

TEST_F(WorkShiftsDaoTest, OpenShiftLookupIgnoresClosedOthersAndOtherClosures) {
    rawShift(closure, user, nine, QStringLiteral("closed"));
    rawShift(closure, otherUser, nine, QStringLiteral("open"));
    rawShift(otherClosure, user, nine, QStringLiteral("open"));
    // The three rows each miss in one respect: closed, another user, another closure.
    EXPECT_FALSE(dao.getOpenShiftByUser(closure, user).has_value());
    const qint64 mine = rawShift(closure, user, nine, QStringLiteral("open"));
    EXPECT_EQ(dao.getOpenShiftByUser(closure, user)->id, mine);
}

TEST_F(WorkShiftsDaoTest, TwoOpenShiftsTakeTheNewestAndLeaveAWarning) {
    // The log has to be set up first, since the warning is read back from it.
    LocalLogService::init();
    const qint64 older = rawShift(closure, user, nine, QStringLiteral("open"));
    const qint64 newer = rawShift(closure, user, nine.addSecs(3600), QStringLiteral("open"));
    // Stored last but starting first, at 08:59, so picking the highest id instead of the latest
    // start would be noticed.
    rawShift(closure, user, nine.addSecs(-60), QStringLiteral("open"));
    EXPECT_EQ(dao.getOpenShiftByUser(closure, user)->id, newer);
    // createShift adds no fourth shift; it settles on the same one as the lookup.
    EXPECT_EQ(dao.createShift(closure, std::nullopt, nine, user, 0), newer);
    EXPECT_TRUE(LocalLogService::readLogs().contains(
        QStringLiteral("⚠️ El usuario %1 tiene 3 turnos abiertos en el cierre %2").arg(user).arg(closure)));
    EXPECT_NE(older, newer);
}

TEST_F(WorkShiftsDaoTest, ListsTheClosureShiftsNewestStartFirst) {
    const qint64 a = rawShift(closure, user, nine, QStringLiteral("closed"));
    const qint64 b = rawShift(closure, otherUser, nine.addSecs(7200), QStringLiteral("open"));
    // The starts are 9:00, 11:00 and 10:00 for a, b and c, so the expected order differs from both
    // the insert order and its reverse.
    const qint64 c = rawShift(closure, user, nine.addSecs(3600), QStringLiteral("open"));
    rawShift(otherClosure, user, nine, QStringLiteral("open"));
    std::vector<qint64> ids;
    for (const WorkShiftModel& shift : dao.getAllShiftsByClosure(closure)) ids.push_back(shift.id);
    EXPECT_EQ(ids, (std::vector<qint64>{b, c, a}));
    // A NULL difference (no count yet) reads as 0.0.
    EXPECT_EQ(dao.getShiftById(a)->difference, 0.0);
}

TEST_F(WorkShiftsDaoTest, ClosingWritesTheCountAndReplacesTheRemark) {
    const qint64 id = dao.createShift(closure, QStringLiteral("apertura"), nine, user, 10000);
    const QDateTime five(QDate(2024, 6, 3), QTime(17, 0));
    EXPECT_TRUE(dao.closeShift(id, five, std::nullopt, -500, 9500));
    // No shift has this id; the call returns false and does not throw.
    EXPECT_FALSE(dao.closeShift(id + 9, five, std::nullopt, 0, 0));
    const WorkShiftModel closed = *dao.getShiftById(id);
    EXPECT_EQ(closed.status, QStringLiteral("closed"));
    EXPECT_EQ(closed.endTime, five);
    EXPECT_EQ(closed.difference, -500);
    // The remark made on opening is gone: passing none clears it.
    EXPECT_FALSE(closed.observations.has_value());
    EXPECT_EQ(db().workShifts().selectSingle(QStringLiteral("WHERE id = ?"), {id})->reportedCash, 9500);
    EXPECT_FALSE(dao.getOpenShiftByUser(closure, user).has_value());
    // Closing again overwrites the closing values.
    EXPECT_TRUE(dao.closeShift(id, five.addSecs(60), QStringLiteral("recuento"), 0, 10000));
    EXPECT_EQ(dao.getShiftById(id)->observations, QStringLiteral("recuento"));
}

TEST_F(WorkShiftsDaoTest, CountRowsAreStoredTogether) {
    const qint64 id = dao.createShift(closure, std::nullopt, nine, user, 0);
    // An empty batch is accepted and stores nothing.
    dao.insertShiftDetails({});
    EXPECT_TRUE(dao.getDetailsByShiftId(id).empty());

    WorkShiftDetailsCompanion cash = WorkShiftDetailsCompanion::insert(id, QStringLiteral("Efectivo"));
    cash.expectedAmount = 100;
    cash.countedAmount = 90;
    cash.difference = -10;
    WorkShiftDetailsCompanion card = WorkShiftDetailsCompanion::insert(id, QStringLiteral("Tarjeta"));
    dao.insertShiftDetails({cash, card});
    auto stored = dao.getDetailsByShiftId(id);
    // The order of the details is not relied on, so they are sorted by id before they are compared
    // one by one.
    std::sort(stored.begin(), stored.end(), [](const auto& l, const auto& r) { return l.id < r.id; });
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], (WorkShiftDetailModel{stored[0].id, id, QStringLiteral("Efectivo"), 100, 90, -10}));
    EXPECT_EQ(stored[1].paymentMethod, QStringLiteral("Tarjeta"));

    // An empty method name spoils the whole batch.
    WorkShiftDetailsCompanion nameless = WorkShiftDetailsCompanion::insert(id, QString());
    EXPECT_THROW(dao.insertShiftDetails({cash, nameless}), InvalidDataError);
    // The valid cash row ahead of the nameless one was not kept either, so the two rows are those
    // of the first batch.
    EXPECT_EQ(dao.getDetailsByShiftId(id).size(), 2u);
}

TEST_F(WorkShiftsDaoTest, WatchedShiftListRunsOncePerCommittedChange) {
    // The query runs again when a commit touches work_shifts. It reaches dao and closure through
    // the fixture, which outlives it.
    WatchedQuery<std::vector<WorkShiftModel>> shifts(connection().bus(), {QStringLiteral("work_shifts")},
                                                     [&] { return dao.getAllShiftsByClosure(closure); });
    QSignalSpy changed(&shifts, &WatchedQueryBase::changed);

    const qint64 id = dao.createShift(closure, std::nullopt, nine, user, 0);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(shifts.value()->size(), 1u);

    dao.createShift(closure, std::nullopt, nine, user, 0);  // already open: nothing written
    dao.insertShiftDetails({WorkShiftDetailsCompanion::insert(id, QStringLiteral("Efectivo"))});  // other table
    EXPECT_EQ(changed.count(), 1);

    // The shift is written and then undone by the exception leaving the transaction, so no
    // notification may follow.
    EXPECT_THROW(connection().transaction([&] {
        dao.createShift(closure, std::nullopt, nine, otherUser, 0);
        throw std::runtime_error("cancelado");
    }),
                 std::runtime_error);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shifts.value()->size(), 1u);

    dao.closeShift(id, nine.addSecs(3600), std::nullopt, 0, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(shifts.value()->front().status, QStringLiteral("closed"));
}
