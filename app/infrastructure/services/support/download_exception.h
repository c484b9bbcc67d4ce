#pragma once
// A failed download, with the one text the screens show unchanged.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>

class DownloadException : public AppError {
public:
    explicit DownloadException(const QString& message) : AppError(message) {}
};

// The TLS handshake did not succeed; the download retries once over the
// bundled roots before it gives up.
class TlsHandshakeError : public AppError {
public:
    using AppError::AppError;
};

// A GET that took longer than its limit.
class HttpTimeoutError : public AppError {
public:
    using AppError::AppError;
};
