#pragma once
// Answers of the cloud are read whole into memory: one larger than any real
// answer (a captive portal, a broken proxy) is cut off and fails instead of
// filling memory, one that broke off in transport is no answer, and one whose
// waiter gave up is aborted. Header-only, for the cloud plugins and the app
// alike.

#include "platform/cloud_kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <memory>

namespace platform {

inline constexpr qint64 kCloudAnswerLimitBytes = qint64(8) * 1024 * 1024;
inline constexpr qint64 kCloudAnswerReadMargin = qint64(1) * 1024 * 1024;

// Aborts `reply` as soon as its answer is announced or found larger than
// `limit`; the flag tells afterwards that it was. The read buffer holds the
// transport back at the limit, so an answer without a length (chunked, or
// until the connection closes) never takes more memory than that.
inline std::shared_ptr<bool> capAnswerSize(QNetworkReply* reply, qint64 limit = kCloudAnswerLimitBytes) {
    auto exceeded = std::make_shared<bool>(false);
    // A request with a body starts on a posted call, and its transport hears
    // of a read buffer only once started: start it here, before the size.
    for (int step = 0; step < 2; ++step) QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    // The transport stops a little short of its buffer's size: a margin over
    // the limit lets an answer too large show as such instead of stalling.
    reply->setReadBufferSize(limit + kCloudAnswerReadMargin);
    auto exceed = [reply, exceeded] {
        *exceeded = true;
        reply->abort();
    };
    auto check = [reply, limit, exceeded, exceed] {
        if (*exceeded) return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > limit) || reply->bytesAvailable() > limit) exceed();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [exceeded, limit, exceed](qint64 received, qint64) {
                         if (!*exceeded && received > limit) exceed();
                     });
    return exceeded;
}

// Aborts `reply` when `abort` comes, while the ticket lives.
inline std::shared_ptr<void> abortReplyOn(const CloudAbort& abort, QNetworkReply* reply) {
    return abort.onAbort([reply] { reply->abort(); });
}

inline QString abortedText() { return QStringLiteral("la espera terminó antes de la respuesta"); }

// Whether the answer broke off in transport (reset, cut short, a protocol
// failure): its status may still read 200, but its body is no answer.
inline bool answerBrokeOff(const QNetworkReply& reply) {
    // Errors from 200 up come with an HTTP status (400 reads as an invalid
    // operation), except the broken protocol itself.
    const int error = reply.error();
    return (error != QNetworkReply::NoError && error < 200) || error == QNetworkReply::ProtocolFailure;
}

inline QString answerTooLargeText(qint64 limit = kCloudAnswerLimitBytes) {
    return QStringLiteral("la respuesta del servidor supera el límite de %1 MB").arg(limit / (1024 * 1024));
}

}  // namespace platform
