#pragma once
// A local stand-in for the vendor's cloud on 127.0.0.1: the subset of the
// public REST protocol the program speaks (document reads, commits, queries,
// anonymous sign-up, token refresh, callable functions) over an in-memory
// store. Records every request; can answer 500, HTML or nothing.

#include "support/cloud/memory_cloud_store.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace test_support {

class FakeCloudServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;                          // decoded, without the query
        QString query;                         // as sent
        QMap<QByteArray, QByteArray> headers;  // lower-case names
        QByteArray body;
    };
    enum class Mode { normal, error500, html, silent };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        enum class Send {
            whole,       // with its length
            untilClose,  // no length: the body ends when the connection does
            cutOff,      // its length announced, half of it sent, then the connection dropped
            reset,       // the connection dropped before any answer
            never        // no answer at all
        } send = Send::whole;
    };
    // Answers a request in place of the protocol, writing nothing; none: the protocol answers.
    using Misbehaviour = std::function<std::optional<Reply>(const Request& request)>;
    using FunctionHandler = std::function<Reply(const QString& name, const nlohmann::ordered_json& data)>;

    inline static const QString kProjectId = QStringLiteral("tolvano-pruebas");
    inline static const QString kApiKey = QStringLiteral("clave-de-prueba-123");

    explicit FakeCloudServer(const Clock& clock = Clock::system(), QObject* parent = nullptr);

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // A cloud.json that points every service here.
    QByteArray configJson(bool withFunctions = true) const;

    MemoryCloudStore& store() { return _store; }
    const std::vector<Request>& requests() const { return _requests; }
    std::vector<Request> requestsTo(const QString& pathPart) const;
    void clearRequests() { _requests.clear(); }

    void setMode(Mode mode) { _mode = mode; }
    void setFunctionHandler(FunctionHandler handler) { _functions = std::move(handler); }
    void setMisbehaviour(Misbehaviour misbehaviour) { _misbehaviour = std::move(misbehaviour); }
    void setTokenLifetimeSeconds(int seconds) { _tokenLifetime = seconds; }
    // Document requests need a bearer token the server handed out.
    void setRequireAuth(bool require) { _requireAuth = require; }
    // Stops listening and drops the open connections: what comes next is
    // refused, as when the machine is offline.
    void shutDown();
    // Listens again on the same port, as when the network comes back.
    void bringUp();

private:
    void onConnection();
    Reply handle(const Request& request);
    Reply handleDocuments(const Request& request, const QString& rest);
    Reply signUp();
    Reply refresh(const Request& request);
    Reply error(int status, const QString& code, const QString& message) const;
    QString issueToken(const QString& uid);

    const Clock& _clock;
    QTcpServer _server;
    MemoryCloudStore _store;
    std::vector<Request> _requests;
    Mode _mode = Mode::normal;
    FunctionHandler _functions;
    Misbehaviour _misbehaviour;
    quint16 _port = 0;
    int _tokenLifetime = 3600;
    bool _requireAuth = false;
    int _users = 0;
    int _tokens = 0;
    QMap<QString, QString> _refreshTokens;  // refresh token → uid
    QSet<QString> _idTokens;
};

}  // namespace test_support
