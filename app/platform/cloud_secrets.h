#pragma once
// Network error texts carry the request's address, and with it the API key:
// every text about a cloud exchange passes through here before it is shown
// or logged.

#include <QRegularExpression>
#include <QString>

namespace platform {

inline QString withoutSecrets(QString text) {
    static const QRegularExpression key(
        QStringLiteral("([?&](?:key|access_token|refresh_token|id_token)=)[^&\\s\"']*"));
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[A-Za-z0-9._~+/=-]+"));
    text.replace(key, QStringLiteral("\\1***"));
    text.replace(bearer, QStringLiteral("\\1***"));
    return text;
}

}  // namespace platform
