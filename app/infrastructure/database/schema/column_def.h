#pragma once
// What a table declaration says about one column, and the column
// definition text written into CREATE TABLE and ADD COLUMN.

#include <QString>

enum class ColumnKind { integer, text, real, boolean, dateTime, enumeration };

// The declared options of a column; chain them: spec().defaultsTo(0.0).
class ColumnSpec {
public:
    ColumnSpec defaultsTo(int value) const { return defaultsTo(qint64(value)); }
    ColumnSpec defaultsTo(qint64 value) const;
    ColumnSpec defaultsTo(double value) const;
    ColumnSpec defaultsTo(bool value) const;
    ColumnSpec defaultsTo(const char* text) const;
    // The current time as whole seconds.
    ColumnSpec defaultsToNow() const;
    // 00:00 UTC of the current UTC date.
    ColumnSpec defaultsToToday() const;
    // "customers (id)" or "customers (id) ON DELETE CASCADE".
    ColumnSpec references(const char* target) const;
    ColumnSpec unique() const;
    // Replaces every automatic clause: "NOT NULL REFERENCES products(id)".
    ColumnSpec custom(const char* text) const;
    // Checked before writing only; never part of the SQL.
    ColumnSpec lengthBetween(int minimum, int maximum) const;
    // Part of a table-level PRIMARY KEY clause.
    ColumnSpec keyPart() const;
    ColumnSpec autoIncrementKey() const;

    QString defaultSql;  // empty: no default
    bool defaultIsLiteral = true;
    QString constraint;
    QString customConstraint;
    int minLength = -1;
    int maxLength = -1;
    bool primaryKeyPart = false;
    bool autoIncrement = false;
};

inline ColumnSpec spec() { return {}; }
inline ColumnSpec autoIncrementKey() { return ColumnSpec().autoIncrementKey(); }

struct ColumnDef {
    QString sqlName;
    QString fieldName;
    ColumnKind kind;
    bool nullable;
    ColumnSpec spec;
    bool requiredOnInsert = false;  // set by the table schema

    bool hasDefault() const { return !spec.defaultSql.isEmpty(); }
    bool hasLengthLimit() const { return spec.minLength >= 0 || spec.maxLength >= 0; }
    // `"name" TYPE ...` exactly as the schema holds it.
    QString definitionSql() const;
};

// An SQL text literal: single quotes, inner quotes doubled.
QString sqlTextLiteral(const QString& text);
