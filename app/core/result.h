#pragma once
// The outcome of an operation that callers must be able to tell apart from a
// success: a value, or the Spanish error text of what went wrong.

#include <QString>
#include <optional>
#include <utility>

template <class T>
class Result {
public:
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *_value; }
    T& value() { return *_value; }
    const QString& error() const { return _error; }

private:
    Result(std::optional<T> value, QString error) : _value(std::move(value)), _error(std::move(error)) {}
    std::optional<T> _value;
    QString _error;
};

template <>
class Result<void> {
public:
    static Result success() { return Result(true, {}); }
    static Result failure(QString error) { return Result(false, std::move(error)); }

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const QString& error() const { return _error; }

private:
    Result(bool ok, QString error) : _ok(ok), _error(std::move(error)) {}
    bool _ok;
    QString _error;
};
