/*
 * Cuts an id list into pieces that fit one SQL statement and hands each to the callback with its
 * placeholders; an empty list makes no call.
 */
#include "infrastructure/database/daos/id_chunks.h"

#include <algorithm>
#include <sqlite3.h>

void forEachIdChunk(const SqliteConnection& connection, const std::vector<qint64>& ids,
                    const std::function<void(const QString& placeholders, const SqlParams& chunk)>& onChunk) {
    // Passing -1 reads the limit without changing it; the minimum of 1 keeps the loop advancing.
    const std::size_t limit =
        std::max(1, sqlite3_limit(connection.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    // With a limit of 3, seven ids give chunks of 3, 3 and 1.
    for (std::size_t start = 0; start < ids.size(); start += limit) {
        const std::size_t end = std::min(ids.size(), start + limit);
        SqlParams chunk(ids.begin() + start, ids.begin() + end);
        QString placeholders = QStringLiteral("?");
        placeholders.reserve(int(chunk.size()) * 3);
        for (std::size_t i = 1; i < chunk.size(); ++i) placeholders += QStringLiteral(", ?");
        onChunk(placeholders, chunk);
    }
}
