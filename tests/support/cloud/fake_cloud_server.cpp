/*
 * Answers the cloud's REST calls on a loopback port, so that a real client can be tested over real
 * sockets. Each connection gathers bytes until one request is whole, records it, and lets the mode
 * or the misbehaviour hook spoil the answer before handle() routes it to functions, identity or
 * documents. Document calls are translated from JSON into operations on the in-memory store, and
 * exceptions thrown on the way become error replies. Tokens issued by sign-up and refresh are the
 * ones the document calls accept when authentication is required.
 */
#include "support/cloud/fake_cloud_server.h"

#include "cloud_firestore/firestore_rest_codec.h"
#include "core/app_error.h"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using platform::CloudFieldFilter;
using platform::CloudTimestamp;
using platform::CloudTransform;
using platform::CloudValue;

namespace test_support {

namespace {

// Statuses without a case, 500 among them, get the plain word "Error".
const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        default:
            return "Error";
    }
}

// The root of document names, without a slash at either end; callers add the slash they need.
QString documentsRoot() {
    return QStringLiteral("projects/") + FakeCloudServer::kProjectId + QStringLiteral("/databases/(default)/documents");
}

QByteArray dump(const Json& json) { return QByteArray::fromStdString(json.dump()); }

// `path` is relative to the documents root, while the name sent out is the full resource name.
Json documentJson(const QString& path, const platform::CloudMap& data) {
    return Json{{"name", (documentsRoot() + QLatin1Char('/') + path).toStdString()},
                {"fields", firestore_rest::encodeFields(data)}};
}

// Gives an empty string when the key is missing or its value is not a string, so callers can
// compare the result without checking first.
QString jsonText(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// One field filter of a query: "__name__ IN references", "field EQUAL value"
// or "field IN values".
void readFilter(const Json& filter, const QString& collectionPath, QStringList& ids, platform::CloudQuery& query) {
    // at() throws when a key is missing, and handle() turns that into a 400, so malformed filters
    // need no checks of their own here.
    const Json& field = filter.at("fieldFilter");
    const QString path = jsonText(field.at("field"), "fieldPath");
    const QString op = jsonText(field, "op");
    // Names are collected apart from the query, because they select by document id and not by a
    // field; the runQuery branch applies them to what the store finds.
    if (path == QStringLiteral("__name__") && op == QStringLiteral("IN")) {
        for (const auto& reference : field.at("value").at("arrayValue").at("values")) {
            const QString name = jsonText(reference, "referenceValue");
            const QString prefix = documentsRoot() + QLatin1Char('/') + collectionPath + QLatin1Char('/');
            // Only direct references into the queried collection are taken: with the collection
            // "ventas", ".../documents/ventas/a1" leaves the id "a1".
            if (!name.startsWith(prefix)) throw std::invalid_argument("reference outside the collection");
            ids << name.mid(prefix.size());
        }
    } else if (op == QStringLiteral("EQUAL")) {
        query.equal.push_back(CloudFieldFilter{firestore_rest::parseFieldPath(path).join(QLatin1Char('.')),
                                               firestore_rest::decodeValue(field.at("value"))});
    } else if (op == QStringLiteral("IN")) {
        const CloudValue values = firestore_rest::decodeValue(field.at("value"));
        if (!values.is<platform::CloudList>()) throw std::invalid_argument("IN without a list");
        query.in.push_back(platform::CloudInFilter{firestore_rest::parseFieldPath(path).join(QLatin1Char('.')),
                                                   *values.as<platform::CloudList>()});
    } else {
        throw std::invalid_argument("unsupported filter");
    }
}

}  // namespace

// Port 0 lets the system pick a free port, so servers in parallel tests do not collide. The port
// is kept for baseUrl() and for coming up again. Until a test sets its own handler, functions
// answer with an empty result.
FakeCloudServer::FakeCloudServer(const Clock& clock, QObject* parent) : QObject(parent), _clock(clock), _store(clock) {
    _functions = [](const QString&, const Json&) { return Reply{200, R"({"result":{}})"}; };
    connect(&_server, &QTcpServer::newConnection, this, &FakeCloudServer::onConnection);
    if (!_server.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the fake cloud cannot listen");
    _port = _server.serverPort();
}

// Listens on the same port as before, so a client that already holds the base URL reaches the
// server again. Does nothing if it is still listening.
void FakeCloudServer::bringUp() {
    if (_server.isListening()) return;
    if (!_server.listen(QHostAddress::LocalHost, _port)) throw std::runtime_error("the fake cloud cannot listen again");
}

QString FakeCloudServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:") + QString::number(_port); }

// Without functions the key is left out altogether, not sent as an empty address.
QByteArray FakeCloudServer::configJson(bool withFunctions) const {
    Json config{{"projectId", kProjectId.toStdString()},
                {"apiKey", kApiKey.toStdString()},
                {"firestoreBaseUrl", (baseUrl() + QStringLiteral("/v1")).toStdString()},
                {"identityBaseUrl", (baseUrl() + QStringLiteral("/v1")).toStdString()},
                {"secureTokenBaseUrl", (baseUrl() + QStringLiteral("/v1")).toStdString()}};
    if (withFunctions) config["functionsBaseUrl"] = (baseUrl() + QStringLiteral("/functions")).toStdString();
    return dump(config);
}

// Matches any part of the decoded path, without the query string, and returns copies in order of
// arrival.
std::vector<FakeCloudServer::Request> FakeCloudServer::requestsTo(const QString& pathPart) const {
    std::vector<Request> found;
    for (const auto& request : _requests)
        if (request.path.contains(pathPart)) found.push_back(request);
    return found;
}

void FakeCloudServer::shutDown() {
    _server.close();
    // close() only stops new connections. Those already accepted are children of the server, so
    // they are found here and cut at once; their deletion is deferred, which keeps the list's
    // pointers valid during the loop.
    for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>()) socket->abort();
}

void FakeCloudServer::onConnection() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        // Each connection has its own buffer, kept alive by the handler's copy of the pointer,
        // since a request may arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            // The headers are not complete yet; the next readyRead starts again from the whole
            // buffer.
            if (headerEnd < 0) return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            // Splitting at the newline leaves a carriage return, which trimmed() removes. value()
            // gives empty parts for a malformed first line where indexing would fail.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            const QByteArray target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
            }
            // A request without a length, such as a GET, counts as having no body and is complete
            // at the blank line.
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // The 4 is the blank line's "\r\n\r\n": with the headers ending at 120 and a length of
            // 30, 154 bytes are needed.
            if (buffer->size() < headerEnd + 4 + length) return;
            request.body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            // The target is cut before decoding, so an encoded question mark in the path is not
            // taken for the start of the query. The query stays encoded for QUrlQuery to decode.
            const qsizetype question = target.indexOf('?');
            request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
            request.query = question < 0 ? QString() : QString::fromUtf8(target.mid(question + 1));
            // Recorded before any fault is played, so requests left without an answer are found by
            // requestsTo() as well.
            _requests.push_back(request);
            if (_mode == Mode::silent) return;
            Reply reply;
            // The hook is asked for each request and its reply wins over the error500 and html
            // modes; silent mode has already returned by then.
            const std::optional<Reply> instead = _misbehaviour ? _misbehaviour(request) : std::nullopt;
            if (instead)
                reply = *instead;
            else if (_mode == Mode::error500)
                reply = Reply{500, "{}"};
            else if (_mode == Mode::html)
                reply = Reply{500, "<html><body>Error</body></html>", "text/html"};
            else
                reply = handle(request);
            // The connection stays open without an answer, so the client has to give up by itself.
            if (reply.send == Reply::Send::never) return;
            if (reply.send == Reply::Send::reset) {
                socket->abort();
                return;
            }
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) +
                                "\r\nContent-Type: " + reply.contentType;
            // Without a length the client can tell the end of the body only by the connection
            // closing.
            if (reply.send != Reply::Send::untilClose)
                answer += "\r\nContent-Length: " + QByteArray::number(reply.body.size());
            answer += "\r\nConnection: close\r\n\r\n";
            if (reply.send == Reply::Send::cutOff) {
                // The header promises the whole body and half of it follows: 50 bytes of 101. The
                // flush must come before abort(), which throws away whatever is still waiting to
                // be written.
                socket->write(answer + reply.body.left(reply.body.size() / 2));
                socket->flush();
                socket->abort();
                return;
            }
            socket->write(answer + reply.body);
            // Unlike abort(), this closes only after the pending bytes have been written.
            socket->disconnectFromHost();
        });
    }
}

// The names cross over: the HTTP number goes into "code", and the `code` text goes into "status".
FakeCloudServer::Reply FakeCloudServer::error(int status, const QString& code, const QString& message) const {
    return Reply{
        status,
        dump(Json{
            {"error", Json{{"code", status}, {"message", message.toStdString()}, {"status", code.toStdString()}}}})};
}

// The counter makes each token distinct, even for the same user: "id-usuario-1-1", then
// "id-usuario-1-2". Issuing a new one leaves the earlier ones accepted.
QString FakeCloudServer::issueToken(const QString& uid) {
    const QString token = QStringLiteral("id-") + uid + QLatin1Char('-') + QString::number(++_tokens);
    _idTokens.insert(token);
    return token;
}

// Each call makes a new user and remembers its refresh token, which refresh() needs to find the
// user again. The lifetime is only told to the client; handle() checks whether a token was issued,
// not its age.
FakeCloudServer::Reply FakeCloudServer::signUp() {
    const QString uid = QStringLiteral("usuario-") + QString::number(++_users);
    const QString refreshToken = QStringLiteral("renovar-") + uid;
    _refreshTokens[refreshToken] = uid;
    return Reply{200, dump(Json{{"kind", "identitytoolkit#SignupNewUserResponse"},
                                {"idToken", issueToken(uid).toStdString()},
                                {"refreshToken", refreshToken.toStdString()},
                                {"expiresIn", std::to_string(_tokenLifetime)},
                                {"localId", uid.toStdString()}})};
}

// The body is a form, not JSON. The refresh token is handed back unchanged and can be used again,
// while the id token is new each time.
FakeCloudServer::Reply FakeCloudServer::refresh(const Request& request) {
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString refreshToken = form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
    if (form.queryItemValue(QStringLiteral("grant_type")) != QStringLiteral("refresh_token") ||
        !_refreshTokens.contains(refreshToken))
        return error(400, QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("INVALID_REFRESH_TOKEN"));
    const QString uid = _refreshTokens.value(refreshToken);
    return Reply{200, dump(Json{{"expires_in", std::to_string(_tokenLifetime)},
                                {"token_type", "Bearer"},
                                {"refresh_token", refreshToken.toStdString()},
                                {"id_token", issueToken(uid).toStdString()},
                                {"user_id", uid.toStdString()},
                                {"project_id", kProjectId.toStdString()}})};
}

// Routes by path, and the order matters: functions come before the API key check and need no key,
// while identity and document calls must carry it. The bearer token is asked for only on
// documents, since sign-up and refresh are how a client gets one.
FakeCloudServer::Reply FakeCloudServer::handle(const Request& request) {
    const QUrlQuery query(request.query);
    if (request.path.startsWith(QStringLiteral("/functions/"))) {
        // With exceptions turned off, bad JSON parses to a discarded value, which is not an object
        // and so falls into the 400 below.
        const Json body = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
        if (!body.is_object() || !body.contains("data"))
            return error(400, QStringLiteral("INVALID_ARGUMENT"), "no data");
        // Drops the 11 characters of "/functions/", leaving the function's name.
        return _functions(request.path.mid(11), body["data"]);
    }
    if (query.queryItemValue(QStringLiteral("key")) != kApiKey)
        return error(400, QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("API key not valid."));
    if (request.method == "POST" && request.path == QStringLiteral("/v1/accounts:signUp")) return signUp();
    if (request.method == "POST" && request.path == QStringLiteral("/v1/token")) return refresh(request);
    const QString documents = QStringLiteral("/v1/") + documentsRoot();
    if (request.path.startsWith(documents)) {
        if (_requireAuth) {
            const QByteArray authorization = request.headers.value("authorization");
            // "Bearer " is 7 characters long; what follows must be a token issued by this server.
            if (!authorization.startsWith("Bearer ") || !_idTokens.contains(QString::fromUtf8(authorization.mid(7))))
                return error(401, QStringLiteral("UNAUTHENTICATED"), QStringLiteral("Missing or invalid token."));
        }
        try {
            return handleDocuments(request, request.path.mid(documents.size()));
        } catch (const FirestoreRestException& failure) {
            // A failure that carries no HTTP status, given as 0, is answered as 400.
            return error(failure.httpStatus() ? failure.httpStatus() : 400, failure.status(), failure.message());
        } catch (const std::exception& failure) {
            return error(400, QStringLiteral("INVALID_ARGUMENT"), exceptionMessage(failure));
        }
    }
    return error(404, QStringLiteral("NOT_FOUND"), QStringLiteral("No such endpoint."));
}

// `rest` is what follows the documents root: "/<path>" for a read, ":commit" for writes, and
// ":runQuery", with or without a parent path before it, for queries. Exceptions thrown in here are
// answered by handle().
FakeCloudServer::Reply FakeCloudServer::handleDocuments(const Request& request, const QString& rest) {
    if (request.method == "GET" && rest.startsWith(QLatin1Char('/'))) {
        const QString path = rest.mid(1);
        const auto data = _store.read(path);
        if (!data) return error(404, QStringLiteral("NOT_FOUND"), QStringLiteral("Document not found."));
        return Reply{200, dump(documentJson(path, *data))};
    }
    if (request.method != "POST") return error(400, QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Bad method."));
    const Json body = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
    if (!body.is_object()) return error(400, QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Invalid JSON."));

    if (rest == QStringLiteral(":commit")) {
        // The writes are all parsed before any is applied, so a malformed one later in the list
        // leaves the store untouched.
        std::vector<MemoryCloudStore::MaskedWrite> writes;
        const QString prefix = documentsRoot() + QLatin1Char('/');
        for (const auto& write : body.at("writes")) {
            MemoryCloudStore::MaskedWrite masked;
            const Json& update = write.at("update");
            const QString name = jsonText(update, "name");
            if (!name.startsWith(prefix)) throw std::invalid_argument("document outside the database");
            masked.path = name.mid(prefix.size());
            masked.fields = firestore_rest::decodeFields(update.value("fields", Json::object()));
            // A write without an update mask leaves `mask` unset, which is not the same as an
            // empty list of paths.
            if (const auto mask = write.find("updateMask"); mask != write.end()) {
                std::vector<QStringList> paths;
                for (const auto& path : mask->value("fieldPaths", Json::array()))
                    paths.push_back(firestore_rest::parseFieldPath(QString::fromStdString(path.get<std::string>())));
                masked.mask = std::move(paths);
            }
            for (const auto& transform : write.value("updateTransforms", Json::array())) {
                CloudTransform parsed;
                if (transform.contains("increment")) {
                    parsed.kind = CloudTransform::Kind::increment;
                    const CloudValue amount = firestore_rest::decodeValue(transform.at("increment"));
                    // Whole numbers and reals are kept apart, so an integer increment does not
                    // turn into a double on its way to the store.
                    if (const auto* whole = amount.as<qint64>())
                        parsed.amount = *whole;
                    else if (const auto* real = amount.as<double>())
                        parsed.amount = *real;
                    else
                        throw std::invalid_argument("increment of a non-number");
                } else if (jsonText(transform, "setToServerValue") == QStringLiteral("REQUEST_TIME")) {
                    parsed.kind = CloudTransform::Kind::serverTimestamp;
                } else {
                    throw std::invalid_argument("unsupported transform");
                }
                masked.transforms.emplace_back(firestore_rest::parseFieldPath(jsonText(transform, "fieldPath")),
                                               parsed);
            }
            // Only the "exists" condition is understood; at() throws on any other, and the commit
            // is refused.
            if (const auto condition = write.find("currentDocument"); condition != write.end())
                masked.mustExist = condition->at("exists").get<bool>();
            writes.push_back(std::move(masked));
        }
        _store.apply(writes);
        Json results = Json::array();
        // One empty result per write, in step with the writes sent.
        for (size_t i = 0; i < writes.size(); ++i) results.push_back(Json::object());
        // The time comes from the clock the test handed in, which the store was given too.
        const QString now = firestore_rest::formatTimestamp(CloudTimestamp::fromDateTime(_clock.now()));
        return Reply{200, dump(Json{{"writeResults", results}, {"commitTime", now.toStdString()}})};
    }

    if (rest.endsWith(QStringLiteral(":runQuery"))) {
        // ":runQuery" is 9 characters: "/tiendas/t1:runQuery" leaves "tiendas/t1", and ":runQuery"
        // alone leaves an empty parent, meaning a collection at the root.
        const QString parent = rest.chopped(9).mid(1);  // "" or "<document path>"
        const Json& structured = body.at("structuredQuery");
        const QString collectionId = jsonText(structured.at("from").at(0), "collectionId");
        const QString collectionPath = parent.isEmpty() ? collectionId : parent + QLatin1Char('/') + collectionId;
        QStringList ids;
        bool byName = false;
        platform::CloudQuery query;
        // A composite's filters all gather into the same ids and query, so they narrow the result
        // together.
        if (const auto where = structured.find("where"); where != structured.end()) {
            if (where->contains("compositeFilter")) {
                for (const auto& filter : where->at("compositeFilter").at("filters"))
                    readFilter(filter, collectionPath, ids, query);
            } else {
                readFilter(*where, collectionPath, ids, query);
            }
            byName = !ids.isEmpty();
        }
        if (const auto orderBy = structured.find("orderBy"); orderBy != structured.end()) {
            if (orderBy->size() != 1) throw std::invalid_argument("one order only");
            const Json& order = orderBy->at(0);
            query.order = platform::CloudOrder{
                firestore_rest::parseFieldPath(jsonText(order.at("field"), "fieldPath")).join(QLatin1Char('.')),
                jsonText(order, "direction") == QStringLiteral("DESCENDING")};
        }
        if (const auto limit = structured.find("limit"); limit != structured.end()) query.limit = limit->get<int>();
        Json results = Json::array();
        const QString now = firestore_rest::formatTimestamp(CloudTimestamp::fromDateTime(_clock.now()));
        for (const auto& document : _store.find(collectionPath, query)) {
            // Documents come in the store's order, not in that of the names asked for, and a name
            // without a document simply has no entry.
            if (byName && !ids.contains(document.id)) continue;
            results.push_back(
                Json{{"document", documentJson(collectionPath + QLatin1Char('/') + document.id, document.data)},
                     {"readTime", now.toStdString()}});
        }
        // An empty result is still one entry, with a read time and no document, so a client must
        // not expect a document in each entry.
        if (results.empty()) results.push_back(Json{{"readTime", now.toStdString()}});
        return Reply{200, dump(results)};
    }
    return error(404, QStringLiteral("NOT_FOUND"), QStringLiteral("No such endpoint."));
}

}  // namespace test_support

#include "moc_fake_cloud_server.cpp"
