// A 100 MB installer from a loopback HTTPS server: the verified download
// (digest while writing, never read back) beside a plain download of the
// same bytes to a file without hashing.
#include "infrastructure/services/support/verified_download.h"
#include "support/https_file_server.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

namespace {

constexpr qint64 kSize = 100LL * 1000 * 1000;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "verified_download_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

struct Fixture {
    Fixture() {
        app();
        server.setRoute(QStringLiteral("/app"), test_support::HttpsFileServer::Route{200, {}, true, -1, false, kSize});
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
    test_support::HttpsFileServer server;
    QString digest;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

template <class T>
T runToEnd(QCoro::Task<T> task) {
    bool done = false;
    std::optional<T> value;
    auto runner = [&]() -> QCoro::Task<void> {
        value.emplace(co_await std::move(task));
        done = true;
    };
    auto running = runner();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return std::move(*value);
}

void BM_VerifiedDownload(benchmark::State& state) {
    Fixture& f = fixture();
    VerifiedDownload downloads(test_support::HttpsFileServer::caPath());
    const QString target = f.folder.filePath(QStringLiteral("verificado"));
    for (auto _ : state) {
        const QString file =
            runToEnd(downloads.download(QUrl(f.server.origin() + QStringLiteral("/app")), target, f.digest, kSize));
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

// The same transfer with no digest and no temporary name.
QCoro::Task<qint64> plainDownload(QUrl url, QString target) {
    QFile ca(test_support::HttpsFileServer::caPath());
    ca.open(QIODevice::ReadOnly);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromData(ca.readAll()));
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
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
    Fixture& f = fixture();
    const QString target = f.folder.filePath(QStringLiteral("plano"));
    for (auto _ : state) {
        const qint64 total = runToEnd(plainDownload(QUrl(f.server.origin() + QStringLiteral("/app")), target));
        if (total != kSize) state.SkipWithError("short download");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

}  // namespace

BENCHMARK(BM_VerifiedDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
