/*
 * Turns writes and values into the document store's typed JSON and reads its answers back.
 * Encoding a write first parts the transforms from the plain values, then builds the update, its
 * mask, the transforms and the precondition as one object. Decoding parses the body, checks its
 * shape and walks every value down through `decodeAt`; an answer that cannot be read ends in a
 * FirestoreRestException with status UNKNOWN. The functions keep no results between calls, which
 * lets the store run the decoders on a worker thread.
 */
#include "firestore_rest_codec.h"

#include "cloud_core/rest_http.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using platform::CloudDocument;
using platform::CloudList;
using platform::CloudMap;
using platform::CloudStoreWrite;
using platform::CloudTimestamp;
using platform::CloudTransform;
using platform::CloudValue;

namespace firestore_rest {

namespace {

// The store nests at most 20 levels; more than this is not an answer of it.
constexpr int kMaxDepth = 64;

// Must keep throwing: the decoders end on it without returning a value.
[[noreturn]] void invalid(const QString& what) {
    throw FirestoreRestException(QStringLiteral("UNKNOWN"), QStringLiteral("Respuesta inválida del servidor: ") + what);
}

// `get` throws the JSON library's own exception on anything but a string, so callers test
// is_string() first.
QString text(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// False for an empty segment too, and for one that starts with a digit: 2x needs quotes, x2 does
// not.
bool isPlainIdentifier(const QString& segment) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    return plain.match(segment).hasMatch();
}

CloudValue decodeAt(const Json& value, int depth);

// Null counts as no fields. Elements are read one level deeper, which makes the depth limit hold
// for maps within maps.
CloudMap decodeFieldsAt(const Json& fields, int depth) {
    if (fields.is_null()) return {};
    if (!fields.is_object()) invalid(QStringLiteral("campos que no son un objeto"));
    CloudMap map;
    for (const auto& [key, element] : fields.items()) map[QString::fromStdString(key)] = decodeAt(element, depth + 1);
    return map;
}

// The wire form of a 64-bit integer is a decimal string, but a bare JSON integer is taken as well.
// toLongLong clears `ok` for text that does not fit, so "9223372036854775808" is refused instead
// of wrapping round.
qint64 decodeInteger(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 number = text(value).toLongLong(&ok);
        if (ok) return number;
    }
    invalid(QStringLiteral("entero ilegible"));
}

// JSON has no NaN or infinities, so these three come by name. Whole numbers pass as well, since
// is_number() holds for them: 3 is read as 3.0.
double decodeDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (name == "Infinity") return std::numeric_limits<double>::infinity();
        if (name == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    invalid(QStringLiteral("número real ilegible"));
}

CloudValue decodeAt(const Json& value, int depth) {
    // Bounds the recursion. A value given to `decodeValue` starts at depth 0, a field of a
    // document at 1, and depth 65 is the first one refused.
    if (depth > kMaxDepth) invalid(QStringLiteral("anidación excesiva"));
    if (!value.is_object() || value.empty()) invalid(QStringLiteral("valor que no es un objeto"));
    // The first key alone names the type; further keys are ignored. The check for an empty object
    // has to come before this, as begin() would otherwise point at nothing.
    const auto first = value.begin();
    const std::string kind = first.key();
    const Json& inner = first.value();
    if (kind == "nullValue") return CloudValue(nullptr);
    if (kind == "booleanValue") {
        if (!inner.is_boolean()) invalid(QStringLiteral("booleano ilegible"));
        return CloudValue(inner.get<bool>());
    }
    if (kind == "integerValue") return CloudValue(decodeInteger(inner));
    if (kind == "doubleValue") return CloudValue(decodeDouble(inner));
    if (kind == "timestampValue") {
        if (!inner.is_string()) invalid(QStringLiteral("fecha ilegible"));
        return CloudValue(parseTimestamp(text(inner)));
    }
    // All three become plain text, so after decoding they can no longer be told apart.
    if (kind == "stringValue" || kind == "referenceValue" || kind == "bytesValue") {
        if (!inner.is_string()) invalid(QStringLiteral("texto ilegible"));
        return CloudValue(text(inner));
    }
    if (kind == "arrayValue") {
        if (!inner.is_object()) invalid(QStringLiteral("lista ilegible"));
        CloudList list;
        // An empty list may come without "values", so a missing key is no error; one that is there
        // must be an array.
        if (const auto values = inner.find("values"); values != inner.end()) {
            if (!values->is_array()) invalid(QStringLiteral("lista ilegible"));
            for (const auto& element : *values) list.push_back(decodeAt(element, depth + 1));
        }
        return CloudValue(std::move(list));
    }
    if (kind == "mapValue") {
        if (!inner.is_object()) invalid(QStringLiteral("mapa ilegible"));
        const auto fields = inner.find("fields");
        // `depth` goes on unchanged because `decodeFieldsAt` adds the one for its elements.
        return CloudValue(fields == inner.end() ? CloudMap{} : decodeFieldsAt(*fields, depth));
    }
    if (kind == "geoPointValue") {
        if (!inner.is_object()) invalid(QStringLiteral("punto ilegible"));
        CloudMap point;
        // A coordinate that is left out is read as 0.0, since default values may be dropped on the
        // wire. The point itself becomes an ordinary map with two doubles.
        point[QStringLiteral("latitude")] = decodeDouble(inner.value("latitude", Json(0.0)));
        point[QStringLiteral("longitude")] = decodeDouble(inner.value("longitude", Json(0.0)));
        return CloudValue(std::move(point));
    }
    invalid(QStringLiteral("tipo de valor desconocido"));
}

Json parseBody(const QByteArray& body, int httpStatus) {
    // The last argument turns the parser's exceptions off: bad JSON gives a discarded value, which
    // becomes the store's own exception with the HTTP status in it.
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded())
        throw FirestoreRestException(
            QStringLiteral("UNKNOWN"),
            QStringLiteral("Respuesta inválida del servidor (") + QString::number(httpStatus) + QStringLiteral(")."),
            httpStatus);
    return parsed;
}

// Transforms move out of the data into their own list, by field path.
void splitTransforms(const CloudMap& data, QStringList& prefix, CloudMap& plain,
                     std::vector<std::pair<QStringList, CloudTransform>>& transforms) {
    // `prefix` holds the path down to the current key. From {n: increment, m: {t: server time, x:
    // 1}} `plain` gets {m: {x: 1}} and the list gets n and m.t. A map that holds nothing but
    // transforms stays in `plain` as an empty map.
    for (const auto& [key, value] : data) {
        prefix.push_back(key);
        if (const auto* transform = value.as<CloudTransform>()) {
            transforms.emplace_back(prefix, *transform);
        } else if (const auto* map = value.as<CloudMap>()) {
            CloudMap inner;
            splitTransforms(*map, prefix, inner, transforms);
            plain[key] = CloudValue(std::move(inner));
        } else {
            plain[key] = value;
        }
        // Undoes the push, so `prefix` comes back as it went in; `encodeWrite` uses the same list
        // again afterwards.
        prefix.pop_back();
    }
}

// The leaf paths of a merge: maps are walked into, transforms left out.
void leafPaths(const CloudMap& data, QStringList& prefix, Json& paths) {
    // {a: {b: 1, c: {}}} gives a.b and a.c. An empty map counts as a leaf, or the merge would
    // leave it out.
    for (const auto& [key, value] : data) {
        if (value.is<CloudTransform>()) continue;
        prefix.push_back(key);
        const auto* map = value.as<CloudMap>();
        if (map && !map->empty())
            leafPaths(*map, prefix, paths);
        else
            paths.push_back(fieldPath(prefix).toStdString());
        prefix.pop_back();
    }
}

// Fallback for an error body that names no status: 503 becomes UNAVAILABLE, a code not listed here
// UNKNOWN.
const char* statusForHttp(int code) {
    switch (code) {
        case 400:
            return "INVALID_ARGUMENT";
        case 401:
            return "UNAUTHENTICATED";
        case 403:
            return "PERMISSION_DENIED";
        case 404:
            return "NOT_FOUND";
        case 409:
            return "ALREADY_EXISTS";
        case 412:
            return "FAILED_PRECONDITION";
        case 429:
            return "RESOURCE_EXHAUSTED";
        case 500:
            return "INTERNAL";
        case 503:
            return "UNAVAILABLE";
        case 504:
            return "DEADLINE_EXCEEDED";
        default:
            return "UNKNOWN";
    }
}

}  // namespace

// The segments "a" and "b.c" give a.`b.c`, so a dot within a name is not taken for a separator.
QString fieldPath(const QStringList& segments) {
    QStringList quoted;
    for (const QString& segment : segments) {
        if (isPlainIdentifier(segment)) {
            quoted << segment;
        } else {
            QString escaped = segment;
            // Backslashes are doubled first. The other way round, the backslash put before a
            // back-quote would be doubled as well and the quote would end the segment.
            escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('`'), QStringLiteral("\\`"));
            quoted << QLatin1Char('`') + escaped + QLatin1Char('`');
        }
    }
    return quoted.join(QLatin1Char('.'));
}

// `quoted` decides whether a dot separates or belongs to the name: a.`b.c` gives "a" and "b.c". An
// empty path gives one empty segment, not an empty list.
QStringList parseFieldPath(const QString& path) {
    QStringList segments;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (quoted) {
            // Tested before the closing quote and skipping one character ahead, so that an escaped
            // back-quote is kept as text and does not end the quoting.
            if (c == QLatin1Char('\\') && i + 1 < path.size()) {
                current += path[++i];
            } else if (c == QLatin1Char('`')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('`')) {
            quoted = true;
        } else if (c == QLatin1Char('.')) {
            segments << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // No dot follows the last segment, so it is added after the loop.
    segments << current;
    return segments;
}

QString formatTimestamp(const CloudTimestamp& moment) {
    qint64 seconds = moment.micros / 1'000'000;
    qint64 fraction = moment.micros % 1'000'000;
    // Division rounds towards zero, which leaves a negative fraction before 1970. For -1 micros,
    // seconds 0 and fraction -1 become -1 and 999999, written as 23:59:59.999999 on the day before
    // the epoch.
    if (fraction < 0) {
        fraction += 1'000'000;
        --seconds;
    }
    // The fraction is padded to six digits: 1500 micros must be .001500, as .1500 would be a
    // hundred times as much.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0')) + QLatin1Char('Z');
}

CloudTimestamp parseTimestamp(const QString& textValue) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)(?:\\.(\\d{1,9}))?(Z|[+-]\\d\\d:\\d\\d)$"));
    const auto match = form.match(textValue);
    if (!match.hasMatch()) invalid(QStringLiteral("fecha ilegible"));
    QDateTime base = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!base.isValid()) invalid(QStringLiteral("fecha ilegible"));
    // The text was read as local time. This keeps the clock reading and only relabels it as UTC,
    // so it has to happen before the seconds are taken.
    base.setTimeSpec(Qt::UTC);
    qint64 seconds = base.toSecsSinceEpoch();
    const QString zone = match.captured(3);
    if (zone != QStringLiteral("Z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // 12:00:00+02:00 is 10:00:00 in UTC, so a positive offset is subtracted and a negative one
        // added.
        seconds -= sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
    }
    // Brings the fraction to micros by padding or cutting: "5" becomes 500000, "123456789" becomes
    // 123456 and a missing fraction 0.
    const QString digits = (match.captured(2) + QStringLiteral("000000")).left(6);
    return CloudTimestamp{seconds * 1'000'000 + digits.toLongLong()};
}

// The type held by the value picks the branch, and lists and maps call back into this function for
// their elements. What has no wire form as a value ends in the exception of the last branch.
Json encodeValue(const CloudValue& value) {
    return std::visit(
        [](const auto& inner) -> Json {
            using T = std::decay_t<decltype(inner)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return Json{{"nullValue", nullptr}};
            } else if constexpr (std::is_same_v<T, bool>) {
                return Json{{"booleanValue", inner}};
            } else if constexpr (std::is_same_v<T, qint64>) {
                // Sent as a string, because a reader that takes JSON numbers as doubles is exact
                // only up to 2^53.
                return Json{{"integerValue", std::to_string(inner)}};
            } else if constexpr (std::is_same_v<T, double>) {
                // The JSON library would write NaN and infinities as null, so they go by the names
                // that `decodeDouble` reads.
                if (std::isnan(inner)) return Json{{"doubleValue", "NaN"}};
                if (std::isinf(inner)) return Json{{"doubleValue", inner > 0 ? "Infinity" : "-Infinity"}};
                return Json{{"doubleValue", inner}};
            } else if constexpr (std::is_same_v<T, QString>) {
                return Json{{"stringValue", inner.toStdString()}};
            } else if constexpr (std::is_same_v<T, CloudTimestamp>) {
                return Json{{"timestampValue", formatTimestamp(inner).toStdString()}};
            } else if constexpr (std::is_same_v<T, CloudList>) {
                Json values = Json::array();
                for (const auto& element : inner) values.push_back(encodeValue(element));
                return Json{{"arrayValue", Json{{"values", std::move(values)}}}};
            } else if constexpr (std::is_same_v<T, CloudMap>) {
                return Json{{"mapValue", Json{{"fields", encodeFields(inner)}}}};
            } else {
                throw FirestoreRestException(QStringLiteral("INVALID_ARGUMENT"),
                                             QStringLiteral("Un valor especial solo puede ir en un campo"));
            }
        },
        value.storage());
}

Json encodeFields(const CloudMap& map) {
    Json fields = Json::object();
    for (const auto& [key, value] : map) fields[key.toStdString()] = encodeValue(value);
    return fields;
}

CloudValue decodeValue(const Json& value) { return decodeAt(value, 0); }

CloudMap decodeFields(const Json& fields) { return decodeFieldsAt(fields, 0); }

Json encodeWrite(const CloudStoreWrite& write, const QString& root) {
    // Checked before anything is built. `splitTransforms` walks maps but not lists, so a transform
    // inside a list would only fail later in `encodeValue`, whose message names no field.
    const QString inList = platform::transformInList(write.data);
    if (!inList.isEmpty())
        throw FirestoreRestException(QStringLiteral("INVALID_ARGUMENT"),
                                     QStringLiteral("Un incremento o la hora del servidor no puede ir dentro de una "
                                                    "lista (campo ") +
                                         inList + QStringLiteral(")"));
    CloudMap plain;
    std::vector<std::pair<QStringList, CloudTransform>> transforms;
    QStringList prefix;
    splitTransforms(write.data, prefix, plain, transforms);

    Json json;
    // Without an "updateMask" the store replaces the whole document by these fields; the two modes
    // below add a mask to narrow that down.
    json["update"] =
        Json{{"name", (root + QLatin1Char('/') + write.path).toStdString()}, {"fields", encodeFields(plain)}};
    if (write.mode == CloudStoreWrite::Mode::merge) {
        Json paths = Json::array();
        // Walks write.data and not `plain`: a map of nothing but transforms is empty in `plain`,
        // would be listed as a leaf and would clear the stored map. `prefix` is empty again by
        // now.
        leafPaths(write.data, prefix, paths);
        json["updateMask"] = Json{{"fieldPaths", std::move(paths)}};
    } else if (write.mode == CloudStoreWrite::Mode::update) {
        Json paths = Json::array();
        // Only top-level keys enter the mask, so a map given here replaces the stored one as a
        // whole. Each key is a single segment: "a.b" is quoted as one name, not read as a path.
        for (const auto& [key, value] : write.data)
            if (!value.is<CloudTransform>()) paths.push_back(fieldPath({key}).toStdString());
        json["updateMask"] = Json{{"fieldPaths", std::move(paths)}};
    }
    if (!transforms.empty()) {
        Json list = Json::array();
        for (const auto& [path, transform] : transforms) {
            Json entry{{"fieldPath", fieldPath(path).toStdString()}};
            // Visiting the amount keeps its type, so a whole number is not turned into a double on
            // the way.
            if (transform.kind == CloudTransform::Kind::increment)
                entry["increment"] =
                    std::visit([](auto amount) { return encodeValue(CloudValue(amount)); }, transform.amount);
            else
                entry["setToServerValue"] = "REQUEST_TIME";
            list.push_back(std::move(entry));
        }
        json["updateTransforms"] = std::move(list);
    }
    std::optional<bool> mustExist = write.mustExist;
    // An update asks for an existing document by default; a value set in the write wins, whatever
    // the mode.
    if (!mustExist && write.mode == CloudStoreWrite::Mode::update) mustExist = true;
    if (mustExist) json["currentDocument"] = Json{{"exists", *mustExist}};
    return json;
}

CloudDocument decodeDocument(const Json& document) {
    if (!document.is_object()) invalid(QStringLiteral("documento que no es un objeto"));
    const auto name = document.find("name");
    if (name == document.end() || !name->is_string()) invalid(QStringLiteral("documento sin nombre"));
    const QString full = text(*name);
    CloudDocument result;
    // A name that ends in /documents/users/u1 gives the id u1.
    result.id = full.section(QLatin1Char('/'), -1);
    const auto fields = document.find("fields");
    // A document without fields may lack the key; its data then stays empty.
    if (fields != document.end()) result.data = decodeFields(*fields);
    return result;
}

std::vector<CloudDocument> decodeQueryAnswer(const QByteArray& body) {
    const Json parsed = parseBody(body, 200);
    if (!parsed.is_array()) invalid(QStringLiteral("consulta que no es una lista"));
    std::vector<CloudDocument> documents;
    // Results with neither an error nor a document are skipped, so a query without hits gives an
    // empty vector.
    for (const auto& element : parsed) {
        if (!element.is_object()) invalid(QStringLiteral("resultado que no es un objeto"));
        // An error can also sit inside an answer with status 200. The element's own status is used
        // if it has one; otherwise the 500 makes it INTERNAL.
        if (element.contains("error")) throw decodeError(500, QByteArray::fromStdString(element.dump()));
        if (const auto document = element.find("document"); document != element.end())
            documents.push_back(decodeDocument(*document));
    }
    return documents;
}

void checkCommitAnswer(const QByteArray& body, size_t writeCount) {
    const Json parsed = parseBody(body, 200);
    if (!parsed.is_object()) invalid(QStringLiteral("confirmación que no es un objeto"));
    const auto results = parsed.find("writeResults");
    // An empty commit may come back without the list.
    if (results == parsed.end() && writeCount == 0) return;
    if (results == parsed.end() || !results->is_array()) invalid(QStringLiteral("confirmación sin \"writeResults\""));
    // Compared exactly, so an answer for only some of the writes is refused as well.
    if (results->size() != writeCount)
        invalid(QStringLiteral("confirmación de %1 escrituras para %2").arg(results->size()).arg(writeCount));
    for (const auto& result : *results)
        if (!result.is_object()) invalid(QStringLiteral("resultado de escritura que no es un objeto"));
}

CloudMap decodeDocumentAnswer(const QByteArray& body) { return decodeDocument(parseBody(body, 200)).data; }

FirestoreRestException decodeError(int httpStatus, const QByteArray& body) {
    // No exception for a body that is not JSON: the discarded value is neither array nor object,
    // so both texts stay empty and get their defaults below.
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    // The error may come wrapped in a list. Its first element is copied out before the assignment,
    // because it lives in the very array being replaced.
    if (parsed.is_array() && !parsed.empty()) parsed = Json(parsed.front());
    QString status;
    QString message;
    if (parsed.is_object()) {
        if (const auto error = parsed.find("error"); error != parsed.end() && error->is_object()) {
            if (const auto s = error->find("status"); s != error->end() && s->is_string()) status = text(*s);
            if (const auto m = error->find("message"); m != error->end() && m->is_string()) message = text(*m);
        }
    }
    if (status.isEmpty()) status = QString::fromLatin1(statusForHttp(httpStatus));
    if (message.isEmpty())
        message = QStringLiteral("Error del servidor (") + QString::number(httpStatus) + QStringLiteral(").");
    // The message comes from outside, so it is cut to 2000 characters and has its secrets blanked
    // before it can reach a log.
    return FirestoreRestException(status, cloud_rest::withoutSecrets(message.left(2000)), httpStatus);
}

}  // namespace firestore_rest
