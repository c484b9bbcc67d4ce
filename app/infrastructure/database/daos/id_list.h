#pragma once
// A list of ids bound as one JSON parameter and read back with json_each,
// so that a statement takes any number of ids without meeting SQLite's limit
// on bound parameters:  WHERE id IN (SELECT value FROM json_each(?))

#include <QString>
#include <vector>

inline QString idListParam(const std::vector<qint64>& ids)
{
    QString text;
    text.reserve(int(ids.size()) * 8 + 2);
    text += u'[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += u',';
        text += QString::number(ids[i]);
    }
    return text + u']';
}

inline const QString& idListSql()
{
    static const QString sql = QStringLiteral("(SELECT value FROM json_each(?))");
    return sql;
}
