#pragma once
// Errors of the table layer that are not SQLite's own.

#include <QString>
#include <stdexcept>
#include <vector>

struct FieldFailure {
    QString field;  // the row's field name, e.g. "categoryId"
    QString reason;
    bool operator==(const FieldFailure&) const = default;
};

// Values refused by the check made before every insert and update.
class InvalidDataError : public std::runtime_error {
public:
    InvalidDataError(const QString& valuesText, std::vector<FieldFailure> failures);
    const std::vector<FieldFailure>& failures() const { return _failures; }
    QString message() const { return QString::fromStdString(what()); }

private:
    std::vector<FieldFailure> _failures;
};

// A result row that lacks a value the row type needs.
class RowReadError : public std::runtime_error {
public:
    explicit RowReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A JSON value that is null or of the wrong kind for its field.
class JsonTypeError : public std::runtime_error {
public:
    explicit JsonTypeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
