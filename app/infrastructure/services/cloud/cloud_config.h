#pragma once
// The installation's cloud configuration, "cloud.json": the project, its key
// and the service addresses. It is deployment data, never compiled in; an
// installation without a usable file runs without the cloud.

#include "platform/cloud_kit.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct CloudConfigResult {
    std::optional<platform::CloudOptions> options;  // none: the cloud is off
    QString problem;                                // why it is off; names keys, never values
    QString source;                                 // the file read, when there was one
};

namespace CloudConfig {

inline const QString kFileName = QStringLiteral("cloud.json");
inline const QString kDefaultFirestoreBaseUrl = QStringLiteral("https://firestore.googleapis.com/v1");
inline const QString kDefaultIdentityBaseUrl = QStringLiteral("https://identitytoolkit.googleapis.com/v1");
inline const QString kDefaultSecureTokenBaseUrl = QStringLiteral("https://securetoken.googleapis.com/v1");

// https anywhere; http only on 127.0.0.1, ::1 or localhost.
bool isAllowedBaseUrl(const QString& url);

CloudConfigResult parse(const QByteArray& bytes);

// The file in `supportFolder` first, else "data/cloud.json" in `programFolder`.
CloudConfigResult load(const QString& supportFolder, const QString& programFolder);

}  // namespace CloudConfig
