// A 100 MB installer from a loopback HTTPS server: the verified download
// (digest while writing, never read back) beside a plain download of the
// same bytes to a file without hashing. When the server does not come up
// (no TLS backend, no loopback port, a handshake that fails) both stop at
// once with the reason instead of waiting on a transfer that never starts.
#include "core/app_error.h"
#include "infrastructure/services/support/verified_download.h"
#include "support/https_file_server.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

constexpr qint64 kSize = 100LL * 1000 * 1000;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "verified_download_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

QSslConfiguration trustingTheTestRoot() {
    QFile ca(test_support::HttpsFileServer::caPath());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (ca.open(QIODevice::ReadOnly)) tls.addCaCertificates(QSslCertificate::fromData(ca.readAll()));
    return tls;
}

// One TLS handshake with the server, through the event loop it answers on;
// empty when it completed within the time, else why not.
QString handshakeWith(const QUrl& origin) {
    if (!QSslSocket::supportsSsl()) return QStringLiteral("no TLS backend is available");
    QSslSocket socket;
    socket.setSslConfiguration(trustingTheTestRoot());
    QEventLoop loop;
    QString failure;
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, [&] {
        failure = socket.errorString();
        loop.quit();
    });
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        failure = errors.isEmpty() ? QStringLiteral("TLS error") : errors.first().errorString();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, [&] {
        failure = QStringLiteral("no TLS handshake within 5 s");
        loop.quit();
    });
    socket.connectToHostEncrypted(origin.host(), quint16(origin.port()));
    if (!socket.isEncrypted()) loop.exec();
    return socket.isEncrypted() ? QString() : failure;
}

struct Fixture {
    Fixture() {
        app();
        try {
            server = std::make_unique<test_support::HttpsFileServer>();
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
            return;
        }
        server->setRoute(QStringLiteral("/app"), test_support::HttpsFileServer::Route{200, {}, true, -1, false, kSize});
        failure = handshakeWith(QUrl(server->origin()));
        if (!failure.isEmpty()) return;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray piece(64 * 1024, Qt::Uninitialized);
        for (qint64 at = 0; at < kSize; at += piece.size()) {
            const qint64 n = std::min<qint64>(piece.size(), kSize - at);
            for (qint64 i = 0; i < n; ++i) piece[i] = test_support::HttpsFileServer::generatedByte(at + i);
            hash.addData(QByteArrayView(piece.constData(), n));
        }
        digest = QString::fromLatin1(hash.result().toHex());
    }
    QTemporaryDir folder;
    std::unique_ptr<test_support::HttpsFileServer> server;
    QString digest;
    // Why the server is not there to download from; empty when it is.
    QString failure;
};

// The fixture, or none after the run is told why it cannot start.
Fixture* fixture(benchmark::State& state) {
    static Fixture f;
    if (f.failure.isEmpty()) return &f;
    state.SkipWithError(("the loopback HTTPS server did not come up: " + f.failure).toStdString().c_str());
    return nullptr;
}

// The task's value, or its failure as a text.
template <class T>
T runToEnd(QCoro::Task<T> task, QString& failure) {
    bool done = false;
    std::optional<T> value;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        done = true;
    };
    auto running = runner();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return value ? std::move(*value) : T{};
}

void BM_VerifiedDownload(benchmark::State& state) {
    Fixture* f = fixture(state);
    if (!f) return;
    VerifiedDownload downloads(test_support::HttpsFileServer::caPath());
    const QString target = f->folder.filePath(QStringLiteral("verificado"));
    for (auto _ : state) {
        QString failure;
        const QString file = runToEnd(
            downloads.download(QUrl(f->server->origin() + QStringLiteral("/app")), target, f->digest, kSize), failure);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

// The same transfer with no digest and no temporary name.
QCoro::Task<qint64> plainDownload(QUrl url, QString target) {
    QNetworkRequest request(url);
    request.setSslConfiguration(trustingTheTestRoot());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    reply->setReadBufferSize(1 << 20);
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    qint64 total = 0;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    auto drain = [&] {
        while (reply->bytesAvailable() > 0) {
            const qint64 got = reply->read(chunk.data(), chunk.size());
            if (got <= 0) break;
            file.write(chunk.constData(), got);
            total += got;
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    while (!reply->isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    drain();
    file.close();
    reply->deleteLater();
    co_return total;
}

void BM_PlainDownload(benchmark::State& state) {
    Fixture* f = fixture(state);
    if (!f) return;
    const QString target = f->folder.filePath(QStringLiteral("plano"));
    for (auto _ : state) {
        QString failure;
        const qint64 total =
            runToEnd(plainDownload(QUrl(f->server->origin() + QStringLiteral("/app")), target), failure);
        if (total != kSize) {
            state.SkipWithError(failure.isEmpty() ? "short download" : failure.toStdString().c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

}  // namespace

BENCHMARK(BM_VerifiedDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
