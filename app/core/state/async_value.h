#pragma once
// A value that is still loading, present, or failed. A failure keeps the last
// good value beside the error, so readers are never left without a record
// because one write went wrong.

#include <QString>
#include <optional>
#include <utility>

template <class T>
class AsyncValue {
public:
    enum class Kind { Loading, Data, Error };

    static AsyncValue loading() { return AsyncValue(Kind::Loading, std::nullopt, {}); }
    static AsyncValue data(T value) { return AsyncValue(Kind::Data, std::move(value), {}); }
    static AsyncValue error(QString error, std::optional<T> previous = std::nullopt) {
        return AsyncValue(Kind::Error, std::move(previous), std::move(error));
    }

    Kind kind() const { return _kind; }
    bool isLoading() const { return _kind == Kind::Loading; }
    bool isData() const { return _kind == Kind::Data; }
    bool isError() const { return _kind == Kind::Error; }
    // The data, or in the error form the last good value; null while loading
    // or when no good value was ever seen.
    const T* value() const { return _value ? &*_value : nullptr; }
    const QString& error() const { return _error; }

    bool operator==(const AsyncValue& other) const = default;

private:
    AsyncValue(Kind kind, std::optional<T> value, QString error)
        : _kind(kind), _value(std::move(value)), _error(std::move(error)) {}
    Kind _kind;
    std::optional<T> _value;
    QString _error;
};
