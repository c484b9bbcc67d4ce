#pragma once
// Anonymous sign-up and token refresh over the identity services' public REST
// interfaces.

#include "platform/cloud_kit.h"

#include <QNetworkAccessManager>

class IdentityRestClient final : public platform::CloudAuthService {
public:
    explicit IdentityRestClient(platform::CloudOptions options);

    QCoro::Task<platform::CloudCredentials> signUpAnonymously(platform::CloudAbort abort) override;
    QCoro::Task<platform::CloudCredentials> refresh(QString refreshToken, platform::CloudAbort abort) override;

    // The credentials in a sign-up or refresh answer; throws on anything else.
    static platform::CloudCredentials decodeSignUp(const QByteArray& body);
    static platform::CloudCredentials decodeRefresh(const QByteArray& body);

private:
    QCoro::Task<QByteArray> post(QString base, QString method, QByteArray contentType, QByteArray body,
                                 platform::CloudAbort abort);

    platform::CloudOptions _options;
    QNetworkAccessManager _network;
};
