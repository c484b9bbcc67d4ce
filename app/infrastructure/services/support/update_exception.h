#pragma once
// A failed update step, with the one text the update dialog shows unchanged.

#include <QString>
#include <stdexcept>

class UpdateException : public std::runtime_error {
public:
    explicit UpdateException(const QString& message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const { return _message; }

private:
    QString _message;
};
