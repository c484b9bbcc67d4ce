#include "infrastructure/database/id_list_query.h"

#include <stdexcept>

QString sqlPlaceholders(std::size_t count) {
    QString text;
    text.reserve(int(count * 3));
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return text;
}

std::vector<qint64> distinctIds(std::vector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void forEachIdChunk(const std::vector<qint64>& ids, const std::function<void(const std::vector<qint64>&)>& work,
                    std::size_t chunkSize) {
    if (chunkSize == 0) throw std::invalid_argument("chunk size must be positive");
    const std::vector<qint64> distinct = distinctIds(ids);
    for (std::size_t start = 0; start < distinct.size(); start += chunkSize) {
        const auto first = distinct.begin() + std::ptrdiff_t(start);
        const auto last = distinct.begin() + std::ptrdiff_t(std::min(distinct.size(), start + chunkSize));
        work(std::vector<qint64>(first, last));
    }
}

void queryByIdList(SqliteConnection& connection, const QString& sql, const std::vector<qint64>& ids,
                   const std::function<void(const ResultRow&)>& onRow, const SqlParams& before,
                   const SqlParams& after) {
    static const QString marker = QStringLiteral("{ids}");
    if (sql.count(marker) != 1) throw std::invalid_argument("the query must hold one {ids} marker");
    forEachIdChunk(ids, [&](const std::vector<qint64>& chunk) {
        // The list is padded with its last id to a power of two, so that a
        // handful of statement texts is prepared and cached, not one per size.
        std::size_t places = 8;
        while (places < chunk.size()) places *= 2;
        places = std::min(places, std::max(chunk.size(), kMaxIdsPerStatement));
        QString text = sql;
        text.replace(marker, sqlPlaceholders(places));
        SqlParams params = before;
        params.reserve(before.size() + places + after.size());
        for (qint64 id : chunk) params.emplace_back(static_cast<long long>(id));
        while (params.size() < before.size() + places) params.emplace_back(static_cast<long long>(chunk.back()));
        params.insert(params.end(), after.begin(), after.end());
        connection.query(text, params, onRow);
    });
}
