/*
 * Derives the primary key and the insert requirements from the column specs once, in the
 * constructor, and writes the CREATE TABLE, ADD COLUMN and SELECT texts from the stored columns.
 * Separately, it follows the foreign-key texts of the declared tables to find which ones a delete
 * can touch.
 */
#include "infrastructure/database/schema/table_schema.h"

#include <stdexcept>

TableSchema::TableSchema(QString name, std::vector<ColumnDef> columns)
    : _name(std::move(name)), _columns(std::move(columns)) {
    // 48 columns pass, 49 throw.
    if (_columns.size() > kMaxColumns) throw std::logic_error("too many columns in " + _name.toStdString());
    for (const ColumnDef& column : _columns) {
        if (column.spec.primaryKeyPart) _primaryKey << column.sqlName;
        _autoIncrement = _autoIncrement || column.spec.autoIncrement;
    }
    // Needs a loop of its own, because the test for a single key column must see the complete key.
    // Within the first loop, a key of two integer columns would have size 1 at its first column,
    // which would then pass for one that SQLite fills in.
    for (ColumnDef& column : _columns) {
        // SQLite assigns a single integer key by itself.
        const bool assignedKey = column.spec.autoIncrement || (_primaryKey.size() == 1 && column.spec.primaryKeyPart &&
                                                               column.kind == ColumnKind::integer);
        column.requiredOnInsert = !column.nullable && !column.hasDefault() && !assignedKey;
    }
}

const ColumnDef* TableSchema::column(const QString& sqlName) const {
    const int index = indexOf(sqlName);
    return index < 0 ? nullptr : &_columns[index];
}

int TableSchema::indexOf(const QString& sqlName) const {
    for (std::size_t i = 0; i < _columns.size(); ++i)
        if (_columns[i].sqlName == sqlName) return int(i);
    return -1;
}

QString TableSchema::createTableSql() const {
    QStringList definitions;
    for (const ColumnDef& column : _columns) definitions << column.definitionSql();
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(_name) + QStringLiteral(" (") +
                  definitions.join(QStringLiteral(", "));
    // SQLite takes AUTOINCREMENT only in a column's own INTEGER PRIMARY KEY definition, and a
    // second key clause would be an error, so such tables get none here.
    if (!_autoIncrement && !_primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& key : _primaryKey) keys << quoted(key);
        sql += QStringLiteral(", PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + u')';
    }
    return sql + QStringLiteral(");");
}

QString TableSchema::addColumnSql(const QString& sqlName) const {
    const ColumnDef* def = column(sqlName);
    if (!def) throw std::invalid_argument(("no column " + _name + "." + sqlName).toStdString());
    return QStringLiteral("ALTER TABLE ") + quoted(_name) + QStringLiteral(" ADD COLUMN ") + def->definitionSql() +
           u';';
}

QString TableSchema::selectColumnsSql(const QString& alias) const {
    QStringList parts;
    // The prefix keeps result names apart when joined tables share a column name: "a.id" and
    // "b.id" instead of id twice.
    for (const ColumnDef& column : _columns)
        parts << quoted(alias) + u'.' + quoted(column.sqlName) + QStringLiteral(" AS ") +
                     quoted(alias + u'.' + column.sqlName);
    return parts.join(QStringLiteral(", "));
}

namespace {
// The table named by "REFERENCES name (id) ON DELETE ..." when the action
// changes the referring rows; empty otherwise.
QString cascadingTarget(const ColumnDef& column) {
    // A custom constraint replaces the ordinary one here; the two are never searched together.
    const QString& text =
        column.spec.customConstraint.isEmpty() ? column.spec.constraint : column.spec.customConstraint;
    const int at = text.indexOf(QStringLiteral("REFERENCES "));
    if (at < 0 ||
        !(text.contains(QStringLiteral("ON DELETE CASCADE")) || text.contains(QStringLiteral("ON DELETE SET NULL"))))
        return {};
    // In "REFERENCES users (id) ON DELETE CASCADE", start is 11 and end stops at the space at 16,
    // which leaves "users".
    const int start = at + int(qstrlen("REFERENCES "));
    int end = start;
    while (end < text.size() && text[end] != u' ' && text[end] != u'(') ++end;
    return text.mid(start, end - start);
}
}  // namespace

QSet<QString> tablesReachedByDelete(const QString& table) {
    // A table enters the set before its own referrers are looked up, so it is queued only once and
    // tables that refer to themselves or to each other cannot loop forever. If b cascades from a
    // and c from b, a delete from a gives a, b and c.
    QSet<QString> reached{table};
    QStringList pending{table};
    while (!pending.isEmpty()) {
        const QString target = pending.takeLast();
        for (const TableSchema* schema : allTableSchemas())
            for (const ColumnDef& column : schema->columns())
                if (cascadingTarget(column) == target && !reached.contains(schema->name())) {
                    reached.insert(schema->name());
                    pending << schema->name();
                }
    }
    return reached;
}

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }
