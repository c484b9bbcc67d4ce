/*
 * Collects the declared options of a column and turns them into its SQL definition. Each
 * ColumnSpec method changes a copy and returns it, so calls chain and the spec they start from
 * stays as it was. references(), unique() and autoIncrementKey() write the same constraint field,
 * so the last one called wins.
 */
#include "infrastructure/database/schema/column_def.h"

#include "core/format/real_text.h"

ColumnSpec ColumnSpec::defaultsTo(qint64 value) const {
    ColumnSpec c = *this;
    c.defaultSql = QString::number(value);
    return c;
}

ColumnSpec ColumnSpec::defaultsTo(double value) const {
    ColumnSpec c = *this;
    c.defaultSql = realText(value);
    return c;
}

ColumnSpec ColumnSpec::defaultsTo(bool value) const {
    ColumnSpec c = *this;
    c.defaultSql = value ? QStringLiteral("1") : QStringLiteral("0");
    return c;
}

ColumnSpec ColumnSpec::defaultsTo(const char* text) const {
    ColumnSpec c = *this;
    c.defaultSql = sqlTextLiteral(QString::fromUtf8(text));
    return c;
}

ColumnSpec ColumnSpec::defaultsToNow() const {
    ColumnSpec c = *this;
    c.defaultSql = QStringLiteral("CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)");
    // Makes definitionSql() put the default in parentheses, which SQLite requires around an
    // expression.
    c.defaultIsLiteral = false;
    return c;
}

ColumnSpec ColumnSpec::defaultsToToday() const {
    ColumnSpec c = *this;
    // strftime gives text; the INTEGER affinity of a date column turns it into a number when it is
    // stored.
    c.defaultSql = QStringLiteral("strftime('%s', CURRENT_DATE)");
    c.defaultIsLiteral = false;
    return c;
}

ColumnSpec ColumnSpec::references(const char* target) const {
    ColumnSpec c = *this;
    c.constraint = QStringLiteral("REFERENCES ") + QString::fromUtf8(target);
    return c;
}

ColumnSpec ColumnSpec::unique() const {
    ColumnSpec c = *this;
    c.constraint = QStringLiteral("UNIQUE");
    return c;
}

ColumnSpec ColumnSpec::custom(const char* text) const {
    ColumnSpec c = *this;
    c.customConstraint = QString::fromUtf8(text);
    return c;
}

ColumnSpec ColumnSpec::lengthBetween(int minimum, int maximum) const {
    ColumnSpec c = *this;
    c.minLength = minimum;
    c.maxLength = maximum;
    return c;
}

ColumnSpec ColumnSpec::keyPart() const {
    ColumnSpec c = *this;
    c.primaryKeyPart = true;
    return c;
}

ColumnSpec ColumnSpec::autoIncrementKey() const {
    ColumnSpec c = *this;
    c.autoIncrement = true;
    c.primaryKeyPart = true;
    // Written on the column itself because SQLite takes AUTOINCREMENT only in an INTEGER PRIMARY
    // KEY column definition.
    c.constraint = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
    return c;
}

// A text column "status" that is not nullable and has defaultsTo("open") gives "status" TEXT NOT
// NULL DEFAULT 'open'.
QString ColumnDef::definitionSql() const {
    QString sql = u'"' + sqlName + QStringLiteral("\" ");
    // Booleans, dates and enumerations fall through to INTEGER, which is how their codecs bind
    // them.
    sql += (kind == ColumnKind::real)   ? QStringLiteral("REAL")
           : (kind == ColumnKind::text) ? QStringLiteral("TEXT")
                                        : QStringLiteral("INTEGER");
    if (!spec.customConstraint.isEmpty()) return sql + u' ' + spec.customConstraint;
    sql += nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (hasDefault())
        sql += QStringLiteral(" DEFAULT ") + (spec.defaultIsLiteral ? spec.defaultSql : u'(' + spec.defaultSql + u')');
    if (kind == ColumnKind::boolean)
        sql += QStringLiteral(" CHECK (\"") + sqlName + QStringLiteral("\" IN (0, 1))");
    else if (!spec.constraint.isEmpty())
        sql += u' ' + spec.constraint;
    return sql;
}

// Doubling keeps an inner quote from ending the literal: it's becomes 'it''s'.
QString sqlTextLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}
