#pragma once
// A failed support step (remote support, access code, support chat), with
// the one text the screens show unchanged.

#include <QString>
#include <stdexcept>

class SupportException : public std::runtime_error {
public:
    explicit SupportException(const QString& message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const { return _message; }

private:
    QString _message;
};
