#pragma once
// Reads that bind a list of ids ("... WHERE invoice_id IN ({ids})") for any
// number of ids: the list is cut into chunks well below SQLite's limit on
// bound parameters (999 on older builds), one statement per chunk.

#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

// Kept well under the smallest limit SQLite has ever been built with.
inline constexpr std::size_t kMaxIdsPerStatement = 500;

// "?, ?, ?" for `count` parameters.
QString sqlPlaceholders(std::size_t count);

// The ids without repeats, in ascending order: a repeated id split over two
// chunks would otherwise return its rows twice.
std::vector<qint64> distinctIds(std::vector<qint64> ids);

// Calls work(chunk) for successive slices of at most `chunkSize` distinct ids.
void forEachIdChunk(const std::vector<qint64>& ids,
                    const std::function<void(const std::vector<qint64>& chunk)>& work,
                    std::size_t chunkSize = kMaxIdsPerStatement);

// Runs `sql`, whose "{ids}" marks the place of the id list, once per chunk.
// `before` are the parameters bound ahead of the ids, `after` those behind
// them. An empty list runs nothing. Rows come chunk by chunk, so an ORDER BY
// in `sql` orders each chunk only: callers that need one order sort after.
void queryByIdList(SqliteConnection& connection, const QString& sql, const std::vector<qint64>& ids,
                   const std::function<void(const ResultRow&)>& onRow, const SqlParams& before = {},
                   const SqlParams& after = {});
