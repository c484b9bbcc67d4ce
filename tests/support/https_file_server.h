#pragma once
// An HTTPS server on 127.0.0.1 with a certificate from the tests' own root
// (tests/support/certs/ca.pem), which no system trusts. Each path answers as
// its route says: a status, a body, with or without a length, cut short or
// stalled after some bytes.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <functional>

namespace test_support {

class HttpsFileServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        bool declareLength = true;
        qint64 stopAfter = -1;     // bytes of the body sent before the server stops sending
        bool closeAtStop = false;  // at the stop: close (cut body) instead of stalling
        // A generated body of this many bytes instead of `body` (large downloads).
        qint64 generatedSize = -1;
    };

    explicit HttpsFileServer(QObject* parent = nullptr);
    ~HttpsFileServer() override;

    // "https://127.0.0.1:<port>"
    QString origin() const;
    void setRoute(const QString& path, Route route) { _routes[path] = std::move(route); }
    // Path and query of every request, in order.
    const QStringList& requests() const { return _requests; }

    static QString caPath();
    // The byte at `offset` of a generated body.
    static char generatedByte(qint64 offset) { return char((offset * 31 + 7) & 0xff); }

private:
    void onConnection();

    QSslServer _server;
    QMap<QString, Route> _routes;
    QStringList _requests;
};

}  // namespace test_support
