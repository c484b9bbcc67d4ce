#pragma once
// One HTTP exchange with a cloud REST endpoint, shared by the identity and
// document clients. Time-outs belong to the callers, whose abort ends the
// exchange; the transfer limit here is the last resort for a stalled one.

#include <qcoro/qcorotask.h>
#include "platform/cloud_kit.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>

namespace cloud_rest {

struct HttpAnswer {
    int status = 0;  // 0: no HTTP answer at all
    QByteArray body;
    QString transportError;  // without secrets; empty when an answer came
};

// An exchange aborted before or while it runs answers with no HTTP answer.
QCoro::Task<HttpAnswer> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray verb, QByteArray body,
                             platform::CloudAbort abort);

// `text` with API keys and bearer tokens blanked, for logs and error texts.
QString withoutSecrets(QString text);

}  // namespace cloud_rest
