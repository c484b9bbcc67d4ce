#pragma once
// One value bound to or read from a statement: NULL, a whole number, a real
// or a text. Date-times bind as whole seconds and booleans as 1/0, as stored.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class SqlValue {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(std::nullopt_t) {}
    SqlValue(int v) : _value(qint64(v)) {}
    SqlValue(long v) : _value(qint64(v)) {}
    SqlValue(long long v) : _value(qint64(v)) {}
    SqlValue(bool v) : _value(qint64(v ? 1 : 0)) {}
    SqlValue(double v) : _value(v) {}
    SqlValue(const QString& v) : _value(v) {}
    SqlValue(const char* v) : _value(QString::fromUtf8(v)) {}
    SqlValue(const QDateTime& v) : _value(qint64(v.toSecsSinceEpoch())) {}
    template <class T>
    SqlValue(const std::optional<T>& v) {
        if (v) *this = SqlValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    const Storage& storage() const { return _value; }
    bool operator==(const SqlValue&) const = default;

private:
    Storage _value;
};

using SqlParams = std::vector<SqlValue>;
