/*
 * Runs queryByIdList against a table of 3000 rows, to show that a list of ids can be longer than
 * SQLite can bind at once. The ids take the place of an {ids} marker and are worked off in chunks,
 * and a row comes back once even when its id is repeated. idsOf collects and sorts the results, so
 * the tests compare content and not order.
 */
#include "infrastructure/database/id_list_query.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QTemporaryDir>
#include <numeric>

namespace {
class IdListQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.execute(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, owner INTEGER)"));
        // One transaction for all rows spares a commit for each insert. The owner is id % 3, so
        // ids 1, 4 and 7 belong to owner 1.
        connection.transaction([&] {
            for (qint64 id = 1; id <= kRows; ++id)
                connection.execute(QStringLiteral("INSERT INTO items (id, owner) VALUES (?, ?)"),
                                   {static_cast<long long>(id), static_cast<long long>(id % 3)}, {});
        });
    }

    std::vector<qint64> idsOf(const QString& sql, const std::vector<qint64>& ids, const SqlParams& before = {},
                              const SqlParams& after = {}) {
        std::vector<qint64> found;
        queryByIdList(
            connection, sql, ids,
            [&](const ResultRow& row) { found.push_back(std::get<qint64>(row.value(QStringLiteral("id")).storage())); },
            before, after);
        std::sort(found.begin(), found.end());
        return found;
    }

    static constexpr qint64 kRows = 3000;
    // Declared before the connection, whose path needs it. Members are destroyed in reverse, so
    // the directory is removed last.
    QTemporaryDir dir;
    SqliteConnection connection{dir.filePath(QStringLiteral("ids.sqlite"))};
};
}  // namespace

TEST_F(IdListQueryTest, MoreIdsThanSqliteCanBindInOneStatement) {
    std::vector<qint64> all(kRows);
    std::iota(all.begin(), all.end(), 1);
    // The limit of older builds (and of the system library on Windows).
    sqlite3_limit(connection.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, 999);
    ASSERT_GT(all.size(), 999u);
    EXPECT_EQ(idsOf(QStringLiteral("SELECT id FROM items WHERE id IN ({ids})"), all), all);
}

TEST_F(IdListQueryTest, ChunkEdgesRepeatsAndSurroundingParameters) {
    struct Case {
        std::vector<qint64> ids;
        std::vector<qint64> expected;
    };
    std::vector<qint64> edge(501);
    std::iota(edge.begin(), edge.end(), 1);
    std::vector<qint64> repeated = edge;
    // Repeats within one chunk are settled by SQL's IN, but those in two chunks have to be dropped
    // outside the statement.
    repeated.insert(repeated.end(), edge.begin(), edge.end());  // each id in two chunks
    const Case cases[] = {
        {{}, {}}, {{7}, {7}}, {{5, 5, 5}, {5}}, {{kRows + 1, 3}, {3}}, {edge, edge}, {repeated, edge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(QStringLiteral("SELECT id FROM items WHERE id IN ({ids})"), c.ids), c.expected)
            << c.ids.size() << " ids";

    // Parameters before and after the list keep their places in every chunk.
    std::vector<qint64> expected;
    // Id 1 has the right owner but fails id > 2, so the list runs 4, 7 and so on up to 499.
    for (qint64 id : edge)
        if (id % 3 == 1 && id > 2) expected.push_back(id);
    EXPECT_EQ(
        idsOf(QStringLiteral("SELECT id FROM items WHERE owner = ? AND id IN ({ids}) AND id > ?"), edge, {1}, {2}),
        expected);
}

TEST_F(IdListQueryTest, QueryWithoutOneMarkerIsRefused) {
    // No marker leaves no place for the ids, and two are refused as well.
    EXPECT_THROW(idsOf(QStringLiteral("SELECT id FROM items"), {1}), std::invalid_argument);
    EXPECT_THROW(idsOf(QStringLiteral("SELECT id FROM items WHERE id IN ({ids}) OR id IN ({ids})"), {1}),
                 std::invalid_argument);
}
