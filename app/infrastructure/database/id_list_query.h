#pragma once
// Statements that take a list of ids of any length. The list is bound as one
// JSON parameter and read back with json_each, so SQLite's limit on bound
// parameters never applies, the statement stays one (one ORDER BY, one atomic
// update) and its text is the same whatever the number of ids:
//   WHERE id IN (SELECT value FROM json_each(?))

#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QString>
#include <functional>
#include <vector>

// The JSON text bound for the list: "[1,2,3]".
QString idListParam(const std::vector<qint64>& ids);

// "(SELECT value FROM json_each(?))", to follow an IN.
const QString& idListSql();

// Runs `sql`, whose "{ids}" marks the place of the id list inside an IN (…),
// as one statement. `before` are the parameters bound ahead of the list,
// `after` those behind it. A repeated id matches its rows once.
void queryByIdList(SqliteConnection& connection, const QString& sql, const std::vector<qint64>& ids,
                   const std::function<void(const ResultRow&)>& onRow, const SqlParams& before = {},
                   const SqlParams& after = {});
