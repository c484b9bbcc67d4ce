/*
 * Posts a JSON request to a named cloud function and turns the answer into a result object or an
 * exception. call takes the installed app and the base URL, then runs an inner coroutine that gets
 * the ID token, posts and decodes. One timeout covers that whole exchange, token included. The
 * exception type tells a missing configuration, a failed connection and an error reported by the
 * function apart.
 */
#include "infrastructure/services/cloud/callable_function_client.h"

#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/cloud_timeout.h"
#include "platform/cloud_answer_limit.h"
#include "platform/cloud_secrets.h"

#include <qcoro/qcoronetworkreply.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
};

// Picks the errors that post reports as CloudConnectionException. Others, such as a failed TLS
// handshake, fall to the default and become a plain runtime_error.
bool isConnectionFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
            return true;
        default:
            return false;
    }
}

// Request, body and abort handle come by value so that they live in the coroutine's frame across
// the wait. The network manager is only referenced; the caller keeps its app alive meanwhile.
QCoro::Task<Answer> post(QNetworkAccessManager& network, QNetworkRequest request, QByteArray body,
                         platform::CloudAbort abort) {
    if (abort.aborted()) throw std::runtime_error(platform::abortedText().toStdString());
    // 120 seconds without transfer. With call's default of 30 seconds the outer timeout ends the
    // exchange first; this one matters for longer limits.
    request.setTransferTimeout(120'000);
    // deleteLater instead of delete, because the coroutine may resume from within one of the
    // reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network.post(request, body),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    // Both are set up before the wait and held to the end of the coroutine; declared after the
    // reply, they are released before it.
    const std::shared_ptr<bool> tooLarge = platform::capAnswerSize(reply.get());
    const std::shared_ptr<void> stop = platform::abortReplyOn(abort, reply.get());
    co_await reply.get();
    // Asked before the general error below, so that an abort or an oversized answer is reported as
    // what it is.
    if (abort.aborted()) throw std::runtime_error(platform::abortedText().toStdString());
    if (*tooLarge) throw std::runtime_error(platform::answerTooLargeText().toStdString());
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    // A reply without an HTTP status has no such attribute, which toInt turns into 0.
    if (answer.status == 0 || platform::answerBrokeOff(*reply)) {
        const std::string message =
            platform::withoutSecrets(QStringLiteral("Sin respuesta del servidor: ") + reply->errorString())
                .toStdString();
        if (isConnectionFailure(reply->error())) throw CloudConnectionException(message);
        throw std::runtime_error(message);
    }
    co_return answer;
}

}  // namespace

// Examples: 200 with {"result":null} gives an empty object, 200 with {"result":[1]} throws
// invalid_argument, and 404 with {"error":{"status":"NOT_FOUND"}} throws with that status and the
// default text naming 404. Parsing does not throw; a malformed body gives a discarded value, which
// fails the object check.
CallableFunctionClient::Json CallableFunctionClient::decodeAnswer(int httpStatus, const QByteArray& body) {
    const Json answer = Json::parse(body.begin(), body.end(), nullptr, false);
    if (!answer.is_object())
        throw CallableFunctionException(
            QStringLiteral("unknown"),
            QStringLiteral("Respuesta inválida del servidor (") + QString::number(httpStatus) + QStringLiteral(")."));
    // Only 200 is a success; a 201 with an object body goes down the error path.
    if (httpStatus == 200) {
        const auto result = answer.find("result");
        if (result == answer.end() || result->is_null()) return Json::object();
        if (!result->is_object()) throw std::invalid_argument("El resultado de la función no es un objeto JSON");
        return *result;
    }
    // Each default stands on its own, so an answer with a message but no status still shows its
    // message.
    QString status = QStringLiteral("unknown");
    QString message = QStringLiteral("Error del servidor (") + QString::number(httpStatus) + QStringLiteral(").");
    if (const auto error = answer.find("error"); error != answer.end() && error->is_object()) {
        if (const auto s = error->find("status"); s != error->end() && s->is_string())
            status = QString::fromStdString(s->get<std::string>());
        if (const auto m = error->find("message"); m != error->end() && m->is_string())
            message = platform::withoutSecrets(QString::fromStdString(m->get<std::string>()));
    }
    throw CallableFunctionException(status, message);
}

QCoro::Task<CallableFunctionClient::Json> CallableFunctionClient::call(QString name, Json data,
                                                                       std::chrono::milliseconds timeout) {
    // Shared ownership keeps the app, and with it the network manager and timers, alive if it is
    // uninstalled during the wait.
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    QString base = app->options().functionsBaseUrl;
    if (base.isEmpty()) throw CloudNotConfiguredException(QStringLiteral("sin \"functionsBaseUrl\""));
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);

    // The lambda captures nothing: captures would live in the closure, which can be gone while the
    // coroutine is suspended, whereas parameters are kept in its frame.
    auto exchange = [](std::shared_ptr<CloudApp> app, QString url, Json data,
                       platform::CloudAbort abort) -> QCoro::Task<Json> {
        const std::optional<QString> token = co_await CloudIdentity::idToken();
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Without a token the request still goes out, just with no Authorization header.
        if (token && !token->isEmpty()) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        const Json body{{"data", std::move(data)}};
        const Answer answer =
            co_await post(app->network(), request, QByteArray::fromStdString(body.dump()), std::move(abort));
        co_return decodeAnswer(answer.status, answer.body);
    };
    // The same handle goes to the exchange and to withTimeout, which links the time limit to the
    // running request.
    const platform::CloudAbort abort;
    co_return co_await withTimeout(exchange(app, base + QLatin1Char('/') + name, std::move(data), abort), app->timers(),
                                   timeout, abort);
}
