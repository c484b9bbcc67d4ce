/*
 * Serves canned answers over TLS on a local port the system picks. The constructor loads
 * certificate and key, then listens; each connection gathers its request until the blank line,
 * records the target, looks up the route and writes the head. From there the body is driven by the
 * socket: `pump` queues pieces, and each report of encrypted bytes written calls it again. A
 * connection answers one request, and its buffer and answer state live as long as the handlers
 * that hold them.
 */
#include "support/https_file_server.h"

#include "test_source_dir.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <memory>
#include <stdexcept>

namespace test_support {

namespace {

QByteArray readCert(const char* name) {
    QFile file(QStringLiteral(TOLVANO_TEST_SOURCE_DIR "/support/certs/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("test certificate missing");
    return file.readAll();
}

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// Sends one answer, in 64 KiB pieces as the socket drains.
struct Answer {
    // Null until the request is answered, which also marks the connection as used; null again once
    // the socket is deleted, so a late `pump` does nothing.
    QPointer<QSslSocket> socket;
    HttpsFileServer::Route route;
    qint64 sent = 0;

    qint64 size() const { return route.generatedSize >= 0 ? route.generatedSize : route.body.size(); }
    // A stop beyond the end is clamped to the size, so such a route ends as a complete body.
    qint64 limit() const { return route.stopAfter >= 0 ? std::min(route.stopAfter, size()) : size(); }

    void pump() {
        if (!socket) return;
        // Queues only while less than 256 KiB waits, so a large generated body is never held in
        // memory whole.
        while (sent < limit() && socket->bytesToWrite() < 256 * 1024) {
            const qint64 n = std::min<qint64>(64 * 1024, limit() - sent);
            QByteArray piece;
            if (route.generatedSize >= 0) {
                piece.resize(n);
                // The offset counts from the start of the body, so the content doesn't depend on
                // how it is cut into pieces: byte 0 is 7, byte 1 is 38, byte 9 is 30 (286 & 0xff).
                for (qint64 i = 0; i < n; ++i) piece[i] = HttpsFileServer::generatedByte(sent + i);
            } else {
                piece = route.body.mid(sent, n);
            }
            socket->write(piece);
            sent += n;
        }
        if (sent < limit()) return;
        // `disconnectFromHost` sends what is still queued before it closes, so the last pieces
        // aren't lost.
        if (sent == size() || route.closeAtStop) socket->disconnectFromHost();
        // else: stalls, holding the connection open
    }
};

}  // namespace

HttpsFileServer::HttpsFileServer(QObject* parent) : QObject(parent) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readCert("server.pem"), QSsl::Pem));
    tls.setPrivateKey(QSslKey(readCert("server.key"), QSsl::Rsa, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    _server.setSslConfiguration(tls);
    connect(&_server, &QTcpServer::pendingConnectionAvailable, this, &HttpsFileServer::onConnection);
    if (!_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        throw std::runtime_error("the HTTPS test server could not listen");
}

HttpsFileServer::~HttpsFileServer() { _server.close(); }

QString HttpsFileServer::origin() const {
    return QStringLiteral("https://127.0.0.1:") + QString::number(_server.serverPort());
}

QString HttpsFileServer::caPath() { return QStringLiteral(TOLVANO_TEST_SOURCE_DIR "/support/certs/ca.pem"); }

void HttpsFileServer::onConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* next = _server.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(next);
        if (!socket) {
            next->deleteLater();
            continue;
        }
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        auto answer = std::make_shared<Answer>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, answer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            // The head may come in several reads; whatever arrives after the first answer is
            // ignored.
            if (end < 0 || answer->socket) return;
            const QList<QByteArray> words = buffer->left(buffer->indexOf("\r\n")).split(' ');
            // For "GET /a?x=1 HTTP/1.1" the target is "/a?x=1"; it is recorded whole, while the
            // route is looked up as "/a".
            const QString target = words.size() > 1 ? QString::fromUtf8(words[1]) : QString();
            _requests << target;
            const QString path = target.section(QLatin1Char('?'), 0, 0);
            Route route = _routes.value(path, Route{404, "no existe", true, -1, false, -1});
            answer->socket = socket;
            answer->route = route;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n";
            head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
            // The full size is declared even when the route stops early: a body of 10 bytes with
            // `stopAfter` 4 announces 10 and sends 4.
            if (route.declareLength) head += "Content-Length: " + QByteArray::number(answer->size()) + "\r\n";
            head += "\r\n";
            socket->write(head);
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, [answer] { answer->pump(); });
            answer->pump();
        });
    }
}

}  // namespace test_support

#include "moc_https_file_server.cpp"
