/*
 * Sends one request and boils the reply down to a status, a body and an error text. The size cap
 * and the abort hook are attached before the wait, and the outcome is then judged in a fixed
 * order: abort, oversize, broken-off answer, no status.
 */
#include "rest_http.h"

#include "platform/cloud_answer_limit.h"
#include "platform/cloud_secrets.h"

#include <qcoro/qcoronetworkreply.h>
#include <QNetworkReply>
#include <memory>

namespace cloud_rest {

namespace {
constexpr int kTransferLimitMs = 120'000;
}

QCoro::Task<HttpAnswer> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray verb, QByteArray body,
                             platform::CloudAbort abort) {
    HttpAnswer answer;
    if (abort.aborted()) {
        answer.transportError = platform::abortedText();
        co_return answer;
    }
    request.setTransferTimeout(kTransferLimitMs);
    // Redirects are not followed, so a 3xx reaches the caller as the answer's own status.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // deleteLater, because the coroutine may resume from within the reply's own signal, where
    // deleting it at once is not allowed.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network.sendCustomRequest(request, verb, body),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    const std::shared_ptr<bool> tooLarge = platform::capAnswerSize(reply.get());
    const std::shared_ptr<void> stop = platform::abortReplyOn(abort, reply.get());
    co_await reply.get();
    if (abort.aborted()) {
        answer.transportError = platform::abortedText();
        co_return answer;
    }
    if (*tooLarge) {
        answer.transportError = platform::answerTooLargeText();
        co_return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // A body cut short is dropped together with its status, so that a 200 with half a document
    // never counts as an answer.
    if (platform::answerBrokeOff(*reply)) {
        answer.status = 0;
        answer.body.clear();
    }
    if (answer.status == 0) {
        answer.transportError = withoutSecrets(reply->errorString());
        // Keeps the rule that status 0 comes with a text.
        if (answer.transportError.isEmpty()) answer.transportError = QStringLiteral("sin respuesta del servidor");
    }
    co_return answer;
}

QString withoutSecrets(QString text) { return platform::withoutSecrets(std::move(text)); }

}  // namespace cloud_rest
