#pragma once
// A product with history cannot be deleted; the message tells the user to
// deactivate it instead.

#include <QString>
#include <stdexcept>

class ProductInUseException : public std::runtime_error {
public:
    explicit ProductInUseException(const QString& message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const { return _message; }

private:
    QString _message;
};
