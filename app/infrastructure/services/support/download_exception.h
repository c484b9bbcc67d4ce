#pragma once
// A failed download, with the one text the screens show unchanged.

#include <QString>
#include <stdexcept>

class DownloadException : public std::runtime_error {
public:
    explicit DownloadException(const QString& message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const { return _message; }

private:
    QString _message;
};

// The TLS handshake did not succeed; the download retries once over the
// bundled roots before it gives up.
class TlsHandshakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A GET that took longer than its limit.
class HttpTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
