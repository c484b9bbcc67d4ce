#pragma once
// The two network operations the update and support features rely on: a GET
// of small documents with a time-out, and a streamed download whose SHA-256
// is computed while it is written and which keeps no file unless the digest
// matches. A failed TLS handshake is tried once more with a client that also
// trusts the bundled root certificates. Only https addresses are fetched, and
// certificate errors are never ignored.

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

class VerifiedDownload {
public:
    using Progress = std::function<void(qint64 received, std::optional<qint64> total)>;
    struct Limits {
        std::chrono::milliseconds head{30'000};  // until the response head
        std::chrono::milliseconds gap{60'000};   // between two chunks
        qint64 progressBytes = 64 * 1024;        // progress at least this often
        std::chrono::milliseconds progressInterval{100};
    };
    inline static const QString kBundledRoots = QStringLiteral(":/assets/certs/cacert.pem");

    VerifiedDownload();
    explicit VerifiedDownload(QString bundledRootsPath);
    VerifiedDownload(QString bundledRootsPath, Limits limits);

    // The response whatever its status. Throws TlsHandshakeError,
    // HttpTimeoutError or std::runtime_error.
    QCoro::Task<HttpResponse> get(QUrl url, std::chrono::milliseconds timeout);

    // The target path once complete and verified; DownloadException for the user.
    QCoro::Task<QString> download(QUrl url, QString target, std::optional<QString> expectedSha256,
                                  std::optional<qint64> expectedSize, Progress progress = {});

    // 64 lower-case hexadecimal digits; throws when the file cannot be read.
    static QCoro::Task<QString> sha256Of(QString path);

    // The manifest's address with a fresh query, so that no cache answers.
    static QUrl manifestAddress(const QString& webHost, qint64 nowMilliseconds);

    static const QString kVerificationFailed;
    static const QString kNoSecureConnection;

private:
    QCoro::Task<QString> attempt(bool bundledRoots, QUrl url, QString target, std::optional<QString> expectedSha256,
                                 std::optional<qint64> expectedSize, Progress progress);
    QCoro::Task<HttpResponse> getOnce(bool bundledRoots, QUrl url, std::chrono::milliseconds timeout);
    bool hasBundledRoots() const;

    QString _rootsPath;
    Limits _limits;
};
