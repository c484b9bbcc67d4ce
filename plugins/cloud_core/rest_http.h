#pragma once
// One HTTP exchange with a cloud REST endpoint, shared by the identity and
// document clients. Time-outs belong to the callers; the transfer limit here
// only frees a connection nobody waits for any more.

#include <qcoro/qcorotask.h>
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

QCoro::Task<HttpAnswer> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray verb, QByteArray body);

// `text` with API keys and bearer tokens blanked, for logs and error texts.
QString withoutSecrets(QString text);

}  // namespace cloud_rest
