#pragma once
// One field of a change set: absent (not written), present with a value,
// present and null, or an SQL expression written as it stands.

#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

enum class FieldState { absent, value, null, expression };

template <class T>
class FieldValue {
public:
    using State = FieldState;

    FieldValue() = default;
    FieldValue(std::nullopt_t) : _state(State::null) {}
    FieldValue(const std::optional<T>& value)
        : _state(value ? State::value : State::null), _value(value.value_or(T{})) {}
    template <class U>
    requires(std::constructible_from<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, FieldValue> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>>) FieldValue(U&& value)
        : _state(State::value), _value(std::forward<U>(value)) {}

    static FieldValue absent() { return {}; }
    static FieldValue null() { return FieldValue(std::nullopt); }
    // The SQL text is the caller's own, never outside input.
    static FieldValue expression(const QString& sql) {
        FieldValue field;
        field._state = State::expression;
        field._sql = sql;
        return field;
    }

    State state() const { return _state; }
    bool isAbsent() const { return _state == State::absent; }
    bool isPresent() const { return _state != State::absent; }
    bool isNull() const { return _state == State::null; }
    bool isExpression() const { return _state == State::expression; }
    bool hasValue() const { return _state == State::value; }
    const T& value() const { return _value; }
    const QString& sql() const { return _sql; }

    bool operator==(const FieldValue&) const = default;

private:
    State _state = State::absent;
    T _value{};
    QString _sql;
};
