#pragma once
// The document store's REST v1 wire forms: values, documents, writes, queries
// and error answers. Decoders take outside bytes and throw
// FirestoreRestException on anything they cannot read; they never crash.

#include "platform/cloud_kit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace firestore_rest {

using Json = nlohmann::ordered_json;

// "a.b" with every segment that is not a plain identifier back-quoted.
QString fieldPath(const QStringList& segments);
// The segments of a field path as `fieldPath` writes it.
QStringList parseFieldPath(const QString& path);

QString formatTimestamp(const platform::CloudTimestamp& moment);
platform::CloudTimestamp parseTimestamp(const QString& text);

// Transforms are not values: the caller moves them into the write first.
Json encodeValue(const platform::CloudValue& value);
Json encodeFields(const platform::CloudMap& map);
platform::CloudValue decodeValue(const Json& value);
platform::CloudMap decodeFields(const Json& fields);

// `root`: "projects/<p>/databases/(default)/documents".
Json encodeWrite(const platform::CloudStoreWrite& write, const QString& root);

// A document resource; its id is the last segment of its name.
platform::CloudDocument decodeDocument(const Json& document);
// The documents of a :runQuery answer (a list of results, some without one).
std::vector<platform::CloudDocument> decodeQueryAnswer(const QByteArray& body);
// A document read answer (status 200).
platform::CloudMap decodeDocumentAnswer(const QByteArray& body);
// Throws unless a commit answer is the store's own result: an object whose
// "writeResults" list has one entry per write (a proxy's page with status 200
// is no commit).
void checkCommitAnswer(const QByteArray& body, size_t writeCount);
// The error of a non-200 answer; a body without the error object still gives one.
FirestoreRestException decodeError(int httpStatus, const QByteArray& body);

}  // namespace firestore_rest
