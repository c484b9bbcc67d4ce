#pragma once
// Errors of the cloud layer beyond the store's own (FirestoreRestException).

#include "core/app_error.h"
#include "platform/cloud_kit.h"

#include <QString>
#include <stdexcept>

inline const QString kCloudNotConfiguredMessage = QStringLiteral("la nube no está configurada en esta instalación");

// Every cloud call of an installation without a usable cloud.json.
class CloudNotConfiguredException : public AppError {
public:
    explicit CloudNotConfiguredException(const QString& detail = {})
        : AppError((detail.isEmpty() ? kCloudNotConfiguredMessage
                                     : kCloudNotConfiguredMessage + QStringLiteral(": ") + detail)
                       .toStdString()) {}
};

// The wait ended; the operation itself may still take effect.
class CloudTimeoutException : public AppError {
public:
    explicit CloudTimeoutException(qint64 seconds)
        : AppError((QStringLiteral("Tiempo de espera agotado (") + QString::number(seconds) + QStringLiteral(" s)"))
                       .toStdString()) {}
};

// No connection reached the server (refused, host not found, network down).
class CloudConnectionException : public AppError {
public:
    using AppError::AppError;
};

// A value put into a document path that would change the path's meaning.
class CloudPathException : public std::invalid_argument {
public:
    explicit CloudPathException(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

class CallableFunctionException : public std::runtime_error {
public:
    CallableFunctionException(QString status, QString message)
        : std::runtime_error((status + QStringLiteral(" - ") + message).toStdString()),
          _status(std::move(status)),
          _message(std::move(message)) {}
    const QString& status() const { return _status; }
    const QString& message() const { return _message; }

private:
    QString _status;
    QString _message;
};
