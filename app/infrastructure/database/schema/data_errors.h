#pragma once
// Errors of the table layer that are not SQLite's own.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>
#include <vector>

struct FieldFailure {
    QString field;  // the row's field name, e.g. "categoryId"
    QString reason;
    bool operator==(const FieldFailure&) const = default;
};

// Values refused by the check made before every insert and update.
class InvalidDataError : public AppError {
public:
    InvalidDataError(const QString& valuesText, std::vector<FieldFailure> failures);
    const std::vector<FieldFailure>& failures() const { return _failures; }

private:
    std::vector<FieldFailure> _failures;
};

// A result row that lacks a value the row type needs.
class RowReadError : public AppError {
public:
    explicit RowReadError(const QString& message) : AppError(message.toStdString()) {}
};

// A JSON value that is null or of the wrong kind for its field.
class JsonTypeError : public AppError {
public:
    explicit JsonTypeError(const QString& message) : AppError(message.toStdString()) {}
};
