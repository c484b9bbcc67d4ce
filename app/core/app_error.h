#pragma once
// The base of the errors this program throws: each carries the message shown to
// the user, read through message(). exceptionMessage() reads the same text from any
// exception, ours or a library's.

#include <QString>
#include <stdexcept>
#include <string>

QString exceptionMessage(const std::exception& error);

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
    explicit AppError(const char* message) : std::runtime_error(message) {}

    QString message() const { return exceptionMessage(*this); }
};
