/*
 * Fetches small documents and downloads files over https, accepting a download only when its
 * SHA-256 matches the expected one. The public coroutines first try with the system's
 * certificates, and only a failed TLS handshake leads to a second try that adds the bundled roots.
 * Inside a try, the code checks the reply's state, suspends on a ReplyWait until a signal or the
 * time limit, then checks again. A download passes through a ".part" file that is hashed as it is
 * written and renamed to the target at the very end. No state is kept between calls beyond the
 * roots path and the limits.
 */
#include "infrastructure/services/support/verified_download.h"

#include "core/log_sink.h"
#include "core/private_files.h"
#include "infrastructure/services/support/download_exception.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <coroutine>
#include <memory>
#include <vector>

const QString VerifiedDownload::kVerificationFailed =
    QStringLiteral("El archivo descargado no es válido (la verificación de seguridad falló).");
const QString VerifiedDownload::kNoSecureConnection = QStringLiteral(
    "No se pudo establecer una conexión segura para descargar. Revise la fecha y hora del equipo o el "
    "antivirus/firewall.");

namespace {

using Reply = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)>;

// Disconnecting comes first because abort() emits finished at once, and no slot should run for a
// reply that is being let go. Deletion is left to the event loop, as the owner may go out of scope
// while Qt is still working with the reply.
Reply own(QNetworkReply* reply) {
    return Reply(reply, [](QNetworkReply* r) {
        r->disconnect();
        if (!r->isFinished()) r->abort();
        r->deleteLater();
    });
}

// Resumes when the reply shows any sign of life (head, data, end) or after
// `limit`; answers false on the time-out. Resumes through the event loop so
// that no signal's sender is destroyed inside its own emission.
class ReplyWait {
public:
    // The reply is borrowed, so it must outlive the wait; in the coroutines below it is declared
    // outside the loop that creates the waits.
    ReplyWait(QNetworkReply* reply, std::chrono::milliseconds limit) : _reply(reply), _limit(limit) {}
    // The connected lambdas capture `this`, so a copy or a move would leave them pointing at the
    // wrong object.
    ReplyWait(const ReplyWait&) = delete;
    ReplyWait& operator=(const ReplyWait&) = delete;
    ~ReplyWait() { drop(); }

    // Always suspends. The callers test the reply just before waiting and do not return to the
    // event loop in between, so no signal is lost between the test and the connections.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        _handle = handle;
        auto wake = [this] { finish(false); };
        _links.push_back(QObject::connect(_reply, &QNetworkReply::readyRead, _reply, wake));
        _links.push_back(QObject::connect(_reply, &QNetworkReply::metaDataChanged, _reply, wake));
        _links.push_back(QObject::connect(_reply, &QNetworkReply::finished, _reply, wake));
        _timer.setSingleShot(true);
        _links.push_back(QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { finish(true); }));
        // The remaining time can be negative: with a limit of 30000 ms and 30500 ms elapsed it is
        // -500, which becomes 0 and times out on the next pass of the event loop.
        _timer.start(std::max<std::chrono::milliseconds>(_limit, std::chrono::milliseconds(0)));
    }
    bool await_resume() const noexcept { return !_timedOut; }

    // What co_await takes: a pointer, as the task may copy what it awaits.
    struct Awaiter {
        ReplyWait* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { wait->await_suspend(handle); }
        bool await_resume() const noexcept { return wait->await_resume(); }
    };
    // The awaiter only points back here, so the ReplyWait has to be a named local that lives
    // across the co_await.
    Awaiter next() { return Awaiter{this}; }

private:
    void drop() {
        for (const auto& link : _links) QObject::disconnect(link);
        _links.clear();
        _timer.stop();
    }
    void finish(bool timedOut) {
        // The first event wins. The handle is cleared below, so a later signal or time-out finds
        // it empty and cannot resume the coroutine twice.
        if (!_handle) return;
        _timedOut = timedOut;
        drop();
        const std::coroutine_handle<> handle = std::exchange(_handle, {});
        // The queued lambda carries the handle alone and not `this`, because resuming ends the
        // loop pass that owns this object. It runs on the application object's thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    QNetworkReply* _reply;
    std::chrono::milliseconds _limit;
    std::coroutine_handle<> _handle;
    QTimer _timer;
    std::vector<QMetaObject::Connection> _links;
    bool _timedOut = false;
};

// What is left of a limit counted from the clock's start, so that repeated wake-ups do not renew
// it: 12 s into a 30 s limit gives 18 s. The result is negative once the limit has passed.
std::chrono::milliseconds left(const QElapsedTimer& clock, std::chrono::milliseconds limit) {
    return limit - std::chrono::milliseconds(clock.elapsed());
}

// These errors are told to the user as a missing connection; the others keep Qt's own text. A
// handshake failure is left out because it decides whether to retry.
bool isSocketFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return true;
        default:
            return false;
    }
}

bool isHandshakeFailure(QNetworkReply::NetworkError error) { return error == QNetworkReply::SslHandshakeFailedError; }

DownloadException fileFailure(const QFile& file) {
    const QString reason = file.errorString().isEmpty() ? QStringLiteral("error de archivo") : file.errorString();
    return DownloadException(QStringLiteral("No se pudo guardar el archivo en este equipo (") + reason +
                             QStringLiteral("). Puede que el antivirus lo esté bloqueando."));
}

DownloadException tooSlow() {
    return DownloadException(QStringLiteral("La descarga tardó demasiado. Revisa tu conexión a internet."));
}

// The host is checked too, since an address can have the right scheme and still name no server.
bool isHttps(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace

VerifiedDownload::VerifiedDownload() : VerifiedDownload(kBundledRoots, Limits()) {}
VerifiedDownload::VerifiedDownload(QString bundledRootsPath)
    : VerifiedDownload(std::move(bundledRootsPath), Limits()) {}
VerifiedDownload::VerifiedDownload(QString bundledRootsPath, Limits limits)
    : _rootsPath(std::move(bundledRootsPath)), _limits(limits) {}

// `webHost` is used as it is, so it must include the scheme and have no final slash. A time of
// 1700000000000 gives the ending "/version.json?t=1700000000000".
QUrl VerifiedDownload::manifestAddress(const QString& webHost, qint64 nowMilliseconds) {
    return QUrl(webHost + QStringLiteral("/version.json?t=") + QString::number(nowMilliseconds));
}

namespace {

// Gives nothing both when the file cannot be opened and when it holds no PEM certificate, so
// callers treat the two alike. The roots are added to the default ones and do not replace them.
std::optional<QSslConfiguration> bundledConfiguration(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QSslCertificate> roots = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (roots.isEmpty()) return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(roots);
    return configuration;
}

QNetworkRequest requestFor(const QUrl& url, const std::optional<QSslConfiguration>& tls) {
    QNetworkRequest request(url);
    // Redirects are followed, but not from https to http, which keeps the callers' https check
    // valid along the way.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (tls) request.setSslConfiguration(*tls);
    return request;
}

}  // namespace

bool VerifiedDownload::hasBundledRoots() const { return bundledConfiguration(_rootsPath).has_value(); }

QCoro::Task<HttpResponse> VerifiedDownload::getOnce(bool bundledRoots, QUrl url, std::chrono::milliseconds timeout) {
    std::optional<QSslConfiguration> tls;
    if (bundledRoots) tls = bundledConfiguration(_rootsPath);
    // Declared before the reply so that it is destroyed after it: the reply's deleter may still
    // call abort(), which needs a living manager.
    QNetworkAccessManager network;
    Reply reply = own(network.get(requestFor(url, tls)));
    QElapsedTimer clock;
    clock.start();
    while (!reply->isFinished()) {
        // The clock spans the whole request, so `timeout` limits the total time and not each
        // pause.
        ReplyWait wait(reply.get(), left(clock, timeout));
        if (!co_await wait.next()) throw HttpTimeoutError("la consulta tardó más de lo permitido");
    }
    if (isHandshakeFailure(reply->error())) throw TlsHandshakeError(reply->errorString().toStdString());
    // A missing status attribute converts to 0, which below means that no HTTP answer arrived. A
    // 404 also sets an error on the reply, yet it is returned as a normal response for the caller
    // to judge.
    HttpResponse response{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    if (response.status == 0) throw std::runtime_error(reply->errorString().toStdString());
    co_return response;
}

QCoro::Task<HttpResponse> VerifiedDownload::get(QUrl url, std::chrono::milliseconds timeout) {
    if (!isHttps(url)) {
        LogSink::log(QStringLiteral("⚠️ [Actualización] Se rechazó una dirección que no es https"));
        throw std::invalid_argument("solo se consultan direcciones https");
    }
    try {
        co_return co_await getOnce(false, url, timeout);
    } catch (const TlsHandshakeError&) {
        // Without bundled roots a second try would be the same as the first, so the original error
        // goes on to the caller.
        if (!hasBundledRoots()) throw;
    }
    // The second try stands after the handler because C++ does not allow co_await inside a catch
    // block.
    co_return co_await getOnce(true, url, timeout);
}

QCoro::Task<QString> VerifiedDownload::download(QUrl url, QString target, std::optional<QString> expectedSha256,
                                                std::optional<qint64> expectedSize, Progress progress) {
    if (!isHttps(url)) {
        LogSink::log(QStringLiteral("⚠️ [Actualización] Se rechazó una descarga que no es https"));
        throw DownloadException(QStringLiteral("La dirección de descarga no es segura."));
    }
    try {
        // A failed handshake falls through to the second try; any other exception, such as a wrong
        // digest or a full disk, leaves at once.
        co_return co_await attempt(false, url, target, expectedSha256, expectedSize, progress);
    } catch (const TlsHandshakeError&) {}
    if (!hasBundledRoots()) throw DownloadException(kNoSecureConnection);
    try {
        co_return co_await attempt(true, url, target, expectedSha256, expectedSize, progress);
    } catch (const TlsHandshakeError&) {
        throw DownloadException(kNoSecureConnection);
    }
}

QCoro::Task<QString> VerifiedDownload::attempt(bool bundledRoots, QUrl url, QString target,
                                               std::optional<QString> expectedSha256,
                                               std::optional<qint64> expectedSize, Progress progress) {
    // The body is written under a temporary name: nothing at the target
    // until its digest has matched.
    const QString partial = target + QStringLiteral(".part");
    // Leftovers of an earlier run go first. QFile::rename does not overwrite, so an old file at
    // the target would make the last step fail.
    for (const QString& path : {target, partial}) {
        QFile old(path);
        if (old.exists() && !old.remove()) throw fileFailure(old);
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!PrivateFiles::ensureFolder(folder))
        throw DownloadException(
            QStringLiteral("No se pudo guardar el archivo en este equipo (no se pudo crear la "
                           "carpeta). Puede que el antivirus lo esté bloqueando."));

    std::optional<QSslConfiguration> tls;
    if (bundledRoots) tls = bundledConfiguration(_rootsPath);
    QNetworkAccessManager network;
    Reply reply = own(network.get(requestFor(url, tls)));
    // Caps what Qt holds in memory at 1 MiB (1 << 20 = 1048576 bytes). By default the buffer has
    // no limit and could grow to the size of the file when the disk is slower than the network.
    reply->setReadBufferSize(1 << 20);

    QElapsedTimer clock;
    clock.start();
    // Ends when the status line is known or the reply has finished without one; the body may still
    // be on its way.
    while (!reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        ReplyWait wait(reply.get(), left(clock, _limits.head));
        if (!co_await wait.next()) throw tooSlow();
    }
    const QNetworkReply::NetworkError early = reply->error();
    if (isHandshakeFailure(early)) throw TlsHandshakeError(reply->errorString().toStdString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        if (isSocketFailure(early)) throw DownloadException(QStringLiteral("Sin conexión a internet."));
        throw DownloadException(QStringLiteral("Se interrumpió la descarga (") + reply->errorString() +
                                QStringLiteral("). Revise su conexión e intente de nuevo."));
    }
    if (status != 200)
        throw DownloadException(QStringLiteral("El servidor respondió ") + QString::number(status) +
                                QStringLiteral("."));

    // The size is used for progress alone, and the server's Content-Length takes precedence over
    // the expected one. Acceptance depends on the digest.
    std::optional<qint64> total = expectedSize;
    if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader); length.isValid())
        total = length.toLongLong();

    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw fileFailure(file);
    // Comes after open(), which creates the file, and before the first byte is written.
    PrivateFiles::restrict(partial);
    auto discard = [&file] {
        file.close();
        file.remove();
    };
    QCryptographicHash digest(QCryptographicHash::Sha256);
    qint64 received = 0;
    qint64 reported = 0;
    QElapsedTimer sinceReport;
    sinceReport.start();
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    // Each pass drains what has arrived, then tests for the end, then waits. A finished reply can
    // still hold unread bytes, so the end needs both conditions.
    for (;;) {
        while (reply->bytesAvailable() > 0) {
            const qint64 got = reply->read(chunk.data(), chunk.size());
            if (got <= 0) break;
            if (file.write(chunk.constData(), got) != got) {
                // The failure is built before discard(), because closing and removing the file
                // reset its error text.
                const DownloadException failure = fileFailure(file);
                discard();
                throw failure;
            }
            digest.addData(QByteArrayView(chunk.constData(), got));
            received += got;
            // Reports after enough bytes or enough time, whichever comes first. With the default
            // 64 KiB and quick reads of 40 KiB, the first stays silent and the second reports 80
            // KiB.
            if (progress && (received - reported >= _limits.progressBytes ||
                             sinceReport.elapsed() >= _limits.progressInterval.count())) {
                reported = received;
                sinceReport.restart();
                progress(received, total);
            }
        }
        if (reply->isFinished() && reply->bytesAvailable() == 0) break;
        // Each wait gets the full gap again, so a long download may go on for as long as data
        // keeps arriving.
        ReplyWait wait(reply.get(), _limits.gap);
        if (!co_await wait.next()) {
            discard();
            throw tooSlow();
        }
    }
    // Reports the last bytes if the throttle held them back; an empty body causes no call.
    if (progress && reported != received) progress(received, total);

    // A connection cut in mid-body ends the loop just as a complete one does; only the error tells
    // them apart.
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError) {
        const QString reason = reply->errorString();
        discard();
        if (isHandshakeFailure(error)) throw TlsHandshakeError(reason.toStdString());
        if (isSocketFailure(error)) throw DownloadException(QStringLiteral("Sin conexión a internet."));
        throw DownloadException(QStringLiteral("Se interrumpió la descarga (") + reason +
                                QStringLiteral("). Revise su conexión e intente de nuevo."));
    }
    // QFile buffers its writes, so a full disk may show up only here.
    if (!file.flush()) {
        const DownloadException failure = fileFailure(file);
        discard();
        throw failure;
    }
    file.close();
    const QString computed = QString::fromLatin1(digest.result().toHex());
    // toHex() gives lower case, so the expected text is trimmed and lowered before the comparison.
    // A missing or blank digest is refused like a wrong one.
    const QString expected = expectedSha256.value_or(QString()).trimmed().toLower();
    if (expected.isEmpty() || expected != computed) {
        QFile::remove(partial);
        throw DownloadException(kVerificationFailed);
    }
    if (!QFile::rename(partial, target)) {
        QFile failed(partial);
        const DownloadException failure = fileFailure(failed);
        QFile::remove(partial);
        throw failure;
    }
    co_return target;
}

// Nothing is awaited inside, so the whole file is read and hashed in one go on the calling thread.
QCoro::Task<QString> VerifiedDownload::sha256Of(QString path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!digest.addData(&file)) throw std::runtime_error(file.errorString().toStdString());
    co_return QString::fromLatin1(digest.result().toHex());
}
