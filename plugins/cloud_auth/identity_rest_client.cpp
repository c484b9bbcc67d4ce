/*
 * Gets and renews anonymous credentials over HTTP. signUpAnonymously and refresh each build a
 * request body, await post, and hand the returned bytes to their own decoder. post turns transport
 * failures, statuses other than 200 and oversized answers into FirestoreRestException, and the
 * decoders throw the same type for malformed ones, so a caller awaiting either operation gets
 * complete credentials or an exception. The client does not store the credentials: the caller
 * keeps the refresh token and passes it back.
 */
#include "identity_rest_client.h"

#include "cloud_core/rest_http.h"

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using platform::CloudCredentials;

namespace {

// 65536 bytes; the limit holds for error bodies as well as for good answers.
constexpr qsizetype kLargestAnswer = 64 * 1024;

// Parsing runs with exceptions off, so broken JSON yields a discarded value. That is no object,
// and neither is valid JSON such as [1], so both end in the same exception.
Json parseObject(const QByteArray& body) {
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    if (!parsed.is_object())
        throw FirestoreRestException(QStringLiteral("UNKNOWN"),
                                     QStringLiteral("Respuesta inválida del servicio de identidad"));
    return parsed;
}

// Missing, not a string and empty are treated alike, so no credentials are built with a blank user
// id or token.
QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw FirestoreRestException(QStringLiteral("UNKNOWN"),
                                     QStringLiteral("Respuesta del servicio de identidad sin ") + QLatin1String(key));
    return QString::fromStdString(found->get<std::string>());
}

// Takes the lifetime as a number or as text: 1800 and "1800" both give 1800. Unlike textOf it does
// not throw; a missing or unreadable value such as "soon" gives the default.
qint64 secondsOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found != object.end()) {
        if (found->is_number_integer()) return found->get<qint64>();
        if (found->is_string()) {
            bool ok = false;
            const qint64 seconds = QString::fromStdString(found->get<std::string>()).toLongLong(&ok);
            if (ok) return seconds;
        }
    }
    return 3600;  // the service's usual lifetime
}

}  // namespace

IdentityRestClient::IdentityRestClient(platform::CloudOptions options) : _options(std::move(options)) {}

CloudCredentials IdentityRestClient::decodeSignUp(const QByteArray& body) {
    const Json answer = parseObject(body);
    return CloudCredentials{textOf(answer, "localId"), textOf(answer, "idToken"), textOf(answer, "refreshToken"),
                            secondsOf(answer, "expiresIn")};
}

// The same four values as in decodeSignUp under other key names, for instance user_id for localId.
// The decoders cannot be swapped: the wrong one throws on a missing key.
CloudCredentials IdentityRestClient::decodeRefresh(const QByteArray& body) {
    const Json answer = parseObject(body);
    return CloudCredentials{textOf(answer, "user_id"), textOf(answer, "id_token"), textOf(answer, "refresh_token"),
                            secondsOf(answer, "expires_in")};
}

QCoro::Task<QByteArray> IdentityRestClient::post(QString base, QString method, QByteArray contentType, QByteArray body,
                                                 platform::CloudAbort abort) {
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    // With the trailing slashes gone, a base ending in "v1//" and the method "token" give
    // "v1/token".
    QUrl address(base + QLatin1Char('/') + method);
    QUrlQuery query;
    // QUrlQuery expects text that is already encoded and would take a bare & as a separator; "a&b"
    // goes in as "a%26b".
    query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(_options.apiKey)));
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setRawHeader("Content-Type", contentType);
    const cloud_rest::HttpAnswer answer = co_await cloud_rest::send(_network, request, "POST", body, std::move(abort));
    // Must come before the test for 200, which would otherwise report a failed connection as
    // UNAUTHENTICATED.
    if (answer.status == 0) throw FirestoreRestException(QStringLiteral("UNAVAILABLE"), answer.transportError);
    if (answer.status != 200) {
        // The identity services name their failure in error.message ("TOKEN_EXPIRED", …).
        const Json parsed = answer.body.size() > kLargestAnswer
                                ? Json()
                                : Json::parse(answer.body.begin(), answer.body.end(), nullptr, false);
        QString reason =
            QStringLiteral("Error del servicio de identidad (") + QString::number(answer.status) + QStringLiteral(").");
        // An oversized body leaves a null value and broken JSON a discarded one; neither is an
        // object, so the general text with the status number stays.
        if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object()) {
            const Json& error = parsed["error"];
            if (error.contains("message") && error["message"].is_string())
                reason = QString::fromStdString(error["message"].get<std::string>()).left(500);
        }
        // Every status other than 200 gets this one code, 503 as much as 400; the status passed
        // along tells them apart.
        throw FirestoreRestException(QStringLiteral("UNAUTHENTICATED"), cloud_rest::withoutSecrets(reason),
                                     answer.status);
    }
    // Its answers are a few hundred bytes: a large one is no answer of the service.
    if (answer.body.size() > kLargestAnswer)
        throw FirestoreRestException(QStringLiteral("UNKNOWN"),
                                     QStringLiteral("Respuesta inválida del servicio de identidad"));
    co_return answer.body;
}

QCoro::Task<CloudCredentials> IdentityRestClient::signUpAnonymously(platform::CloudAbort abort) {
    // The double braces make an object, {"returnSecureToken":true}; single braces would make a
    // two-element array.
    const Json body{{"returnSecureToken", true}};
    const QByteArray answer =
        co_await post(_options.identityBaseUrl, QStringLiteral("accounts:signUp"), "application/json",
                      QByteArray::fromStdString(body.dump()), std::move(abort));
    co_return decodeSignUp(answer);
}

QCoro::Task<CloudCredentials> IdentityRestClient::refresh(QString refreshToken, platform::CloudAbort abort) {
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    // In a form body a plain + reads as a space, so the token is encoded beforehand: "a+b" travels
    // as "a%2Bb".
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(refreshToken)));
    const QByteArray answer =
        co_await post(_options.secureTokenBaseUrl, QStringLiteral("token"), "application/x-www-form-urlencoded",
                      form.toString(QUrl::FullyEncoded).toUtf8(), std::move(abort));
    co_return decodeRefresh(answer);
}
