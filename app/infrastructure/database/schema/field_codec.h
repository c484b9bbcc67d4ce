/*
 * Gives each type a row field can have one set of static functions, chosen by the compiler from
 * the type alone. Values go to SQLite through bind and come back through read, while toJson and
 * fromJson do the same for JSON, where a wrong kind throws JsonTypeError. The read functions do
 * not tell SQL NULL from a value (a NULL integer reads as 0), so a caller that cares must test for
 * it first.
 */
#pragma once
// How each value kind is bound, read, written to JSON and shown as text.
// One specialisation per C++ type of a row field.

#include "core/enum_names.h"
#include "infrastructure/database/schema/column_def.h"
#include "infrastructure/database/schema/data_errors.h"
#include "infrastructure/database/schema/field_type.h"
#include "infrastructure/database/sqlite/statement.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// It does not return, so a fromJson can use it as a guard or as its last statement. Of the value,
// only the name of its JSON kind goes into the message.
[[noreturn]] void throwJsonType(const QString& field, const char* expected, const Json& value);

// Declared without a body, so a field type that has no specialisation fails to compile. Enable
// lets one specialisation match a whole group of types by a condition.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<qint64> {
    static constexpr ColumnKind kind = ColumnKind::integer;
    static void bind(Statement& s, int i, qint64 v) { s.bindInt(i, v); }
    static qint64 read(sqlite3_value* v, const QString&) { return sqlite3_value_int64(v); }
    static Json toJson(qint64 v) { return v; }
    static qint64 fromJson(const Json& j, const QString& field) {
        // nlohmann parses 3.0 as a float, so it is refused here while 3 passes.
        if (!j.is_number_integer()) throwJsonType(field, "int", j);
        return j.get<qint64>();
    }
    static QString text(qint64 v) { return QString::number(v); }
    static size_t hash(qint64 v) { return qHash(v); }
};

template <>
struct FieldCodec<double> {
    static constexpr ColumnKind kind = ColumnKind::real;
    static void bind(Statement& s, int i, double v) { s.bindReal(i, v); }
    static double read(sqlite3_value* v, const QString&) { return sqlite3_value_double(v); }
    static Json toJson(double v) { return v; }
    static double fromJson(const Json& j, const QString& field) {
        if (!j.is_number())  // a whole number is a real too
            throwJsonType(field, "double", j);
        return j.get<double>();
    }
    static QString text(double v);
    static size_t hash(double v) { return qHash(v); }
};

template <>
struct FieldCodec<QString> {
    static constexpr ColumnKind kind = ColumnKind::text;
    static void bind(Statement& s, int i, const QString& v) { s.bindText(i, v); }
    static QString read(sqlite3_value* v, const QString&) {
        // The text must be fetched before its byte count: sqlite3_value_text may convert the value
        // to UTF-8, and the count then measures that form. Passing the count also keeps what
        // follows an embedded NUL character.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(text, sqlite3_value_bytes(v));
    }
    static Json toJson(const QString& v) { return v.toStdString(); }
    static QString fromJson(const Json& j, const QString& field) {
        if (!j.is_string()) throwJsonType(field, "String", j);
        return QString::fromStdString(j.get_ref<const std::string&>());
    }
    static QString text(const QString& v) { return v; }
    static size_t hash(const QString& v) { return qHash(v); }
};

template <>
struct FieldCodec<bool> {
    static constexpr ColumnKind kind = ColumnKind::boolean;
    static void bind(Statement& s, int i, bool v) { s.bindInt(i, v ? 1 : 0); }
    // A number other than 0 reads as true, although bind writes only 1 and 0.
    static bool read(sqlite3_value* v, const QString&) { return sqlite3_value_int64(v) != 0; }
    static Json toJson(bool v) { return v; }
    static bool fromJson(const Json& j, const QString& field) {
        if (!j.is_boolean())  // 1 and 0 are refused
            throwJsonType(field, "bool", j);
        return j.get<bool>();
    }
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static size_t hash(bool v) { return qHash(v); }
};

template <>
struct FieldCodec<QDateTime> {
    static constexpr ColumnKind kind = ColumnKind::dateTime;
    // The column holds whole seconds, so milliseconds are lost: 1500 ms after the epoch is stored
    // as 1 and reads back as 1000 ms.
    static void bind(Statement& s, int i, const QDateTime& v) { s.bindInt(i, v.toSecsSinceEpoch()); }
    static QDateTime read(sqlite3_value* v, const QString&) {
        return QDateTime::fromSecsSinceEpoch(sqlite3_value_int64(v));
    }
    // JSON holds milliseconds, unlike the column. fromJson reads a whole number in the same unit,
    // so the two must change together.
    static Json toJson(const QDateTime& v) { return v.toMSecsSinceEpoch(); }
    static QDateTime fromJson(const Json& j, const QString& field);
    static QString text(const QDateTime& v);
    // Hashes the instant, so equal dates held in different time zones get the same hash, as
    // QDateTime's == requires.
    static size_t hash(const QDateTime& v) { return qHash(v.toMSecsSinceEpoch()); }
};

// enable_if_t gives void, the default of Enable, only when E is an enum. The number stored is the
// enumerator's own value, so reordering the members changes what existing rows mean.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ColumnKind kind = ColumnKind::enumeration;
    static void bind(Statement& s, int i, E v) { s.bindInt(i, qint64(v)); }
    static E read(sqlite3_value* v, const QString& column) {
        const qint64 position = sqlite3_value_int64(v);
        // Tested before the cast: with 3 members, 0 to 2 pass while -1 and 3 throw. text() indexes
        // the member names without a test of its own and relies on this.
        if (position < 0 || position >= qint64(enumCount<E>()))
            throw RowReadError(QStringLiteral("Invalid %1 position %2 in column %3")
                                   .arg(QString::fromLatin1(EnumNames<E>::type))
                                   .arg(position)
                                   .arg(column));
        return E(position);
    }
    static Json toJson(E v) { return qint64(v); }
    static E fromJson(const Json& j, const QString& field) {
        // The kind is tested first because get on a string or an object would throw nlohmann's own
        // error instead of JsonTypeError.
        if (!j.is_number_integer() || j.get<qint64>() < 0 || j.get<qint64>() >= qint64(enumCount<E>()))
            throwJsonType(field, EnumNames<E>::type, j);
        return E(j.get<qint64>());
    }
    static QString text(E v) {
        return QString::fromLatin1(EnumNames<E>::type) + u'.' +
               QString::fromLatin1(EnumNames<E>::members[std::size_t(v)]);
    }
    static size_t hash(E v) { return qHash(qint64(v)); }
};
