#pragma once
// Long id lists for "IN (...)": SQLite refuses a statement with more bound
// parameters than the connection's limit (32766 in current builds).

#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <functional>
#include <vector>

// Calls `onChunk` with "?, ?, ..." and the matching ids, in list order, each
// chunk within the connection's parameter limit.
void forEachIdChunk(const SqliteConnection& connection, const std::vector<qint64>& ids,
                    const std::function<void(const QString& placeholders, const SqlParams& chunk)>& onChunk);
