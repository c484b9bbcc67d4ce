/*
 * Covers storing cash movements, listing them by closure or work shift, and flagging one as a
 * personal expense. SetUp() adds the closure, payment method and user whose ids the movements
 * refer to, so a test that wants a refused insert spoils just one of them.
 */
#include "infrastructure/database/daos/cash_movement_dao.h"

#include "dao_test_database.h"

namespace {
class CashMovementDaoTest : public DaoTestDatabase {
protected:
    void SetUp() override {
        closure = addClosedClosure();
        method = addPaymentMethod();
        user = addUser();
    }
    // Rewrites the creation time, which insertMovement() takes no argument for, so tests can fix
    // the order.
    void setCreatedAt(qint64 id, const QDateTime& at) {
        connection().execute(QStringLiteral("UPDATE cash_movements SET created_at = ? WHERE id = ?"), {at, id}, {});
    }
    CashMovementDao dao{db()};
    qint64 closure = 0;
    qint64 method = 0;
    qint64 user = 0;
};
}  // namespace

TEST_F(CashMovementDaoTest, InsertReturnsTheStoredRow) {
    // One second of slack keeps the lower bound true if the stored time drops its fraction of a
    // second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const CashMovement row =
        dao.insertMovement(closure, std::nullopt, true, method, QStringLiteral("withdraw"), -2500, user);
    EXPECT_GT(row.id, 0);
    EXPECT_EQ(row.closureId, closure);
    EXPECT_EQ(row.methodId, method);
    EXPECT_EQ(row.userId, user);
    EXPECT_EQ(row.amount, -2500);
    EXPECT_EQ(row.type, QStringLiteral("withdraw"));
    EXPECT_FALSE(row.description.has_value());
    EXPECT_FALSE(row.workShiftId.has_value());
    EXPECT_TRUE(row.isPersonalExpense);
    EXPECT_GE(row.createdAt, before);
    EXPECT_LE(row.createdAt, QDateTime::currentDateTime());
    EXPECT_EQ(dao.getByClosure(closure), std::vector<CashMovement>{row});
}

TEST_F(CashMovementDaoTest, ListsNewestFirstByClosureAndByShift) {
    WorkShiftsCompanion shiftValues = WorkShiftsCompanion::insert(closure, user, QDateTime::currentDateTime());
    const qint64 shift = db().workShifts().insert(shiftValues);
    const QDateTime noon(QDate(2024, 4, 2), QTime(12, 0));
    // Only this movement belongs to the shift; the later one is given none and must appear in the
    // closure list alone.
    const qint64 early =
        dao.insertMovement(closure, QStringLiteral("Cambio"), false, method, QStringLiteral("add"), 5000, user, shift)
            .id;
    const qint64 late = dao.insertMovement(closure, std::nullopt, false, method, QStringLiteral("add"), 1000, user).id;
    setCreatedAt(early, noon);
    setCreatedAt(late, noon.addSecs(60));

    std::vector<qint64> ids;
    for (const CashMovement& row : dao.getByClosure(closure)) ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<qint64>{late, early}));
    ASSERT_EQ(dao.getByWorkShift(shift).size(), 1u);
    EXPECT_EQ(dao.getByWorkShift(shift)[0].id, early);
    // Unknown ids give an empty list, not an error.
    EXPECT_TRUE(dao.getByWorkShift(shift + 1).empty());
    EXPECT_TRUE(dao.getByClosure(closure + 1).empty());
}

TEST_F(CashMovementDaoTest, PersonalExpenseFlagChangesOnlyThatColumn) {
    const CashMovement row =
        dao.insertMovement(closure, QStringLiteral("Almuerzo"), false, method, QStringLiteral("withdraw"), -3000, user);
    // The result is the number of rows changed: 0 for an id that does not exist, without an
    // exception.
    EXPECT_EQ(dao.setPersonalExpense(row.id + 100, true), 0);
    EXPECT_EQ(dao.setPersonalExpense(row.id, true), 1);
    CashMovement expected = row;
    expected.isPersonalExpense = true;
    EXPECT_EQ(dao.getByClosure(closure), std::vector<CashMovement>{expected});
}

TEST_F(CashMovementDaoTest, UnknownMethodIsRefusedAndNothingStored) {
    // method + 50 matches no stored payment method, so the insert fails as a whole and the table
    // stays empty.
    EXPECT_THROW(dao.insertMovement(closure, std::nullopt, false, method + 50, QStringLiteral("add"), 10, user),
                 SqliteError);
    EXPECT_EQ(rowCount("cash_movements"), 0);
}
