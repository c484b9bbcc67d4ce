/*
 * Turns a list of row ids into one JSON array text and runs a statement that unpacks it.
 * queryByIdList puts the subselect in place of the marker, then binds the text between the
 * caller's other parameters.
 */
#include "infrastructure/database/id_list_query.h"

#include <stdexcept>

QString idListParam(const std::vector<qint64>& ids) {
    QString text;
    text.reserve(int(ids.size()) * 8 + 2);
    text += u'[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += u',';
        text += QString::number(ids[i]);
    }
    return text + u']';
}

const QString& idListSql() {
    static const QString sql = QStringLiteral("(SELECT value FROM json_each(?))");
    return sql;
}

void queryByIdList(SqliteConnection& connection, const QString& sql, const std::vector<qint64>& ids,
                   const std::function<void(const ResultRow&)>& onRow, const SqlParams& before,
                   const SqlParams& after) {
    static const QString marker = QStringLiteral("{ids}");
    if (sql.count(marker) != 1) throw std::invalid_argument("the query must hold one {ids} marker");
    // No ids means no statement at all and no call of onRow; a wrong marker count has already
    // thrown by then.
    if (ids.empty()) return;
    QString text = sql;
    text.replace(marker, QStringLiteral("SELECT value FROM json_each(?)"));
    // Parameters are bound by position, so this order must follow the question marks in the text.
    SqlParams params = before;
    params.reserve(before.size() + 1 + after.size());
    params.emplace_back(idListParam(ids));
    params.insert(params.end(), after.begin(), after.end());
    connection.query(text, params, onRow);
}
