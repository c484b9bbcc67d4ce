/*
 * Reads, queries and commits documents over HTTP. Every request goes through `exchange`, which
 * adds the bearer token and throws on any status but 200; the body then goes through
 * `decodeAnswer` to a codec function. `query` is a narrow form of `select`, and both, like
 * `existingIds`, end in `runQuery`. All calls share the options, the token source and the network
 * manager, and leave the first two as the constructor set them.
 */
#include "firestore_rest_store.h"

#include "cloud_core/rest_http.h"
#include "firestore_rest_codec.h"

#include <qcoro/qcorofuture.h>
#include <QUrlQuery>
#include <QtConcurrent>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>

using firestore_rest::Json;
using platform::CloudDocument;
using platform::CloudMap;

namespace {

// Encodes segment by segment, since encoding the whole path would turn its slashes into %2F: "a
// b/c" becomes "a%20b/c".
QString encodedPath(const QString& path) {
    QStringList segments;
    for (const QString& segment : path.split(QLatin1Char('/')))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(QLatin1Char('/'));
}

// Larger answers are read on a worker thread: the counter keeps its frames.
constexpr qsizetype kDecodeOnUiLimit = 64 * 1024;

// Runs `decode`, which reads an answer of `size` bytes; its failure reaches the caller.
QCoro::Task<void> decodeAnswer(qsizetype size, std::function<void()> decode) {
    // An answer of exactly 65536 bytes is still read in place. `decode` runs once either way, so
    // callers need not care which thread it was.
    if (size <= kDecodeOnUiLimit) {
        decode();
        co_return;
    }
    // The exception travels as a returned pointer, because QtConcurrent would replace one that is
    // not a QException by QUnhandledException, and `get` could not catch it by type. The callers'
    // lambdas refer to their locals, so these must outlive the run; awaiting this task sees to
    // that.
    QFuture<std::exception_ptr> running = QtConcurrent::run([decode]() -> std::exception_ptr {
        try {
            decode();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    });
    const std::exception_ptr failure = co_await running;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

FirestoreRestStore::FirestoreRestStore(platform::CloudOptions options, platform::CloudTokenSource token)
    : _options(std::move(options)), _token(std::move(token)) {}

// The plain resource name, as it stands in JSON bodies. `url` builds its own text because the
// project id has to be percent-encoded there.
QString FirestoreRestStore::root() const {
    return QStringLiteral("projects/") + _options.projectId + QStringLiteral("/databases/(default)/documents");
}

// Trailing slashes of the base are cut first, so the path does not start with two. The suffix
// follows without a slash: an empty resource with ":commit" ends in /documents:commit, followed by
// the key as the query.
QUrl FirestoreRestStore::url(const QString& resource, const QString& suffix) const {
    QString base = _options.firestoreBaseUrl;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QString text = base + QStringLiteral("/projects/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(_options.projectId)) +
                   QStringLiteral("/databases/(default)/documents");
    if (!resource.isEmpty()) text += QLatin1Char('/') + encodedPath(resource);
    QUrl address(text + suffix);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(_options.apiKey)));
    address.setQuery(query);
    return address;
}

QCoro::Task<QByteArray> FirestoreRestStore::exchange(QUrl address, QByteArray verb, QByteArray body,
                                                     platform::CloudAbort abort) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (_token) {
        // Asked for anew before each request, so a renewed token is picked up. Without one, or
        // with an empty one, the request goes out with the API key alone.
        if (const auto token = co_await _token(); token && !token->isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }
    const cloud_rest::HttpAnswer answer = co_await cloud_rest::send(_network, request, verb, body, abort);
    // Status 0 also covers an aborted or oversized exchange; the text tells them apart, the status
    // is UNAVAILABLE for each.
    if (answer.status == 0) throw FirestoreRestException(QStringLiteral("UNAVAILABLE"), answer.transportError);
    // A large error page is not read on the counter's thread: its status says enough.
    if (answer.status != 200)
        throw firestore_rest::decodeError(answer.status,
                                          answer.body.size() > kDecodeOnUiLimit ? QByteArray() : answer.body);
    co_return answer.body;
}

QCoro::Task<std::optional<CloudMap>> FirestoreRestStore::get(QString path, platform::CloudAbort abort) {
    try {
        const QByteArray body = co_await exchange(url(path), "GET", {}, abort);
        CloudMap fields;
        // `body` and `fields` are captured by reference and live in this coroutine, which waits
        // here until the decoder is done.
        co_await decodeAnswer(body.size(), [&body, &fields] { fields = firestore_rest::decodeDocumentAnswer(body); });
        co_return fields;
    } catch (const FirestoreRestException& error) {
        // A missing document is an ordinary result, told apart from a document without fields,
        // which gives an empty map. Other errors go on to the caller.
        if (error.isNotFound()) co_return std::nullopt;
        throw;
    }
}

QCoro::Task<void> FirestoreRestStore::commit(std::vector<platform::CloudStoreWrite> writes,
                                             platform::CloudAbort abort) {
    Json list = Json::array();
    // All writes are encoded before anything is sent, so one that `encodeWrite` refuses stops the
    // whole commit, and the rest travel in a single request.
    for (const auto& write : writes) list.push_back(firestore_rest::encodeWrite(write, root()));
    const Json body{{"writes", std::move(list)}};
    const QByteArray answer =
        co_await exchange(url({}, QStringLiteral(":commit")), "POST", QByteArray::fromStdString(body.dump()), abort);
    // Only the store's own result counts as committed; anything else keeps the writes pending.
    const size_t count = writes.size();
    co_await decodeAnswer(answer.size(), [&answer, count] { firestore_rest::checkCommitAnswer(answer, count); });
}

QCoro::Task<std::vector<CloudDocument>> FirestoreRestStore::runQuery(const QString& collectionPath,
                                                                     const QByteArray& structuredQuery,
                                                                     platform::CloudAbort abort) {
    // A query is addressed to the parent of its collection: "users/u1/items" gives "users/u1", and
    // a top-level "users" gives an empty parent, which `url` takes as the document root.
    const QString parent = collectionPath.section(QLatin1Char('/'), 0, -2);
    // Both reference parameters are used for the last time here, before the coroutine waits.
    const QByteArray body = co_await exchange(url(parent, QStringLiteral(":runQuery")), "POST", structuredQuery, abort);
    std::vector<CloudDocument> documents;
    co_await decodeAnswer(body.size(), [&body, &documents] { documents = firestore_rest::decodeQueryAnswer(body); });
    co_return documents;
}

QCoro::Task<QSet<QString>> FirestoreRestStore::existingIds(QString collectionPath, QStringList ids,
                                                           platform::CloudAbort abort) {
    // A set, so an id asked for twice is found once. With no ids the loop does not run and no
    // request is sent.
    QSet<QString> found;
    const QString collectionId = collectionPath.section(QLatin1Char('/'), -1);
    // The store takes at most 30 values in one IN filter.
    for (qsizetype start = 0; start < ids.size(); start += 30) {
        Json references = Json::array();
        // 70 ids make three requests, with 30, 30 and 10. The filter compares whole document
        // names, so each id is extended to its full path.
        for (const QString& id : ids.mid(start, 30))
            references.push_back(
                Json{{"referenceValue",
                      (root() + QLatin1Char('/') + collectionPath + QLatin1Char('/') + id).toStdString()}});
        // Selects the name alone, as only the ids matter; the documents' fields are not
        // transferred.
        const Json query{
            {"structuredQuery",
             Json{{"from", Json::array({Json{{"collectionId", collectionId.toStdString()}}})},
                  {"where", Json{{"fieldFilter", Json{{"field", Json{{"fieldPath", "__name__"}}},
                                                      {"op", "IN"},
                                                      {"value", Json{{"arrayValue", Json{{"values", references}}}}}}}}},
                  {"select", Json{{"fields", Json::array({Json{{"fieldPath", "__name__"}}})}}}}}};
        // The batches run one after another, and a failure in one ends the call without a partial
        // result.
        const auto documents = co_await runQuery(collectionPath, QByteArray::fromStdString(query.dump()), abort);
        for (const auto& document : documents) found.insert(document.id);
    }
    co_return found;
}

QCoro::Task<std::vector<CloudDocument>> FirestoreRestStore::query(QString collectionPath,
                                                                  std::vector<platform::CloudFieldFilter> filters,
                                                                  platform::CloudAbort abort) {
    platform::CloudQuery query;
    query.equal = std::move(filters);
    // Equality filters alone: order, limit and IN filters keep the defaults of CloudQuery.
    co_return co_await select(std::move(collectionPath), std::move(query), std::move(abort));
}

QCoro::Task<std::vector<CloudDocument>> FirestoreRestStore::select(QString collectionPath, platform::CloudQuery query,
                                                                   platform::CloudAbort abort) {
    const QString collectionId = collectionPath.section(QLatin1Char('/'), -1);
    Json structured{{"from", Json::array({Json{{"collectionId", collectionId.toStdString()}}})}};
    Json conditions = Json::array();
    // `fieldPath` gets the field as one segment, so a dot in it is part of the name and not a step
    // into a map.
    auto condition = [](const QString& field, const char* op, Json value) {
        return Json{
            {"fieldFilter", Json{{"field", Json{{"fieldPath", firestore_rest::fieldPath({field}).toStdString()}}},
                                 {"op", op},
                                 {"value", std::move(value)}}}};
    };
    for (const auto& filter : query.equal)
        conditions.push_back(condition(filter.field, "EQUAL", firestore_rest::encodeValue(filter.value)));
    // The values go in as one list, since IN takes an arrayValue as its operand.
    for (const auto& filter : query.in)
        conditions.push_back(
            condition(filter.field, "IN", firestore_rest::encodeValue(platform::CloudValue(filter.values))));
    // A single condition stands by itself, two or more are joined by AND, and with none "where" is
    // left out, so that the whole collection matches.
    if (conditions.size() == 1)
        structured["where"] = conditions.front();
    else if (conditions.size() > 1)
        structured["where"] = Json{{"compositeFilter", Json{{"op", "AND"}, {"filters", std::move(conditions)}}}};
    if (query.order)
        structured["orderBy"] = Json::array(
            {Json{{"field", Json{{"fieldPath", firestore_rest::fieldPath({query.order->field}).toStdString()}}},
                  {"direction", query.order->descending ? "DESCENDING" : "ASCENDING"}}});
    if (query.limit) structured["limit"] = *query.limit;
    const Json body{{"structuredQuery", std::move(structured)}};
    // `runQuery` needs the full path to find the parent; the query itself names only the last
    // segment.
    co_return co_await runQuery(collectionPath, QByteArray::fromStdString(body.dump()), abort);
}
