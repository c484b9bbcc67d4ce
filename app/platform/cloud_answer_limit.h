#pragma once
// Answers of the cloud are read whole into memory: one larger than any real
// answer (a captive portal, a broken proxy) is cut off and fails instead of
// filling memory, and one that broke off in transport is no answer. Header-only, for the cloud plugins and the app
// alike.

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <memory>

namespace platform {

inline constexpr qint64 kCloudAnswerLimitBytes = qint64(8) * 1024 * 1024;

// Aborts `reply` as soon as its answer is announced or found larger than
// `limit`; the flag tells afterwards that it was.
inline std::shared_ptr<bool> capAnswerSize(QNetworkReply* reply, qint64 limit = kCloudAnswerLimitBytes) {
    auto exceeded = std::make_shared<bool>(false);
    auto check = [reply, limit, exceeded] {
        if (*exceeded) return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > limit) || reply->bytesAvailable() > limit) {
            *exceeded = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
    return exceeded;
}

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
