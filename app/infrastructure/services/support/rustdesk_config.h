#pragma once
// Which release of the remote-desktop tool to use and which ID/relay server
// to point it at, as the version manifest's "rustdesk" object gives them.
// Outside bytes: a member of the wrong type fails the read with
// std::invalid_argument, and a server that could break out of a file name,
// the options file or an argument is replaced by the built-in one.

#include <QByteArray>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

struct RustDeskAsset {
    QString url;                        // https only
    std::optional<QString> sha256{};    // lower case; without it the copy is never started
    std::optional<qint64> sizeBytes{};  // only feeds the progress

    // None when `value` is not an object or its "url" is not a text.
    static std::optional<RustDeskAsset> fromJson(const nlohmann::ordered_json& value);
};

struct RustDeskConfig {
    inline static const QString kBuiltInVersion = QStringLiteral("1.5.0");
    inline static const QString kBuiltInKey = QStringLiteral("Hq3Vn8Rz2Lw6Dk0Mf4Tx9Bc1Pj5Gs7Ya2Ue8Io3Nh6K=");

    QString version = kBuiltInVersion;
    RustDeskAsset windows{};
    std::optional<RustDeskAsset> macosArm64{};
    std::optional<RustDeskAsset> macosX64{};
    // The portable copy for this system (the manifest member the platform
    // names); none when neither the manifest nor the built-in one has it.
    std::optional<RustDeskAsset> portable{};
    QString host{};
    QString key{};

    bool hasOwnServer() const { return !host.isEmpty() && !key.isEmpty(); }

    // The built-in release with the installation's server.
    static RustDeskConfig builtIn(const QString& member, const QString& host, const QString& key);

    // The manifest's configuration over `fallback`; `fallback` itself when the
    // body has no "rustdesk" object. `serverProblem` says why a given server
    // was replaced by the fallback's (never its value).
    static RustDeskConfig read(const QByteArray& body, const RustDeskConfig& fallback, const QString& member,
                               QString* serverProblem = nullptr);

    // A DNS name or an IP literal, with an optional port.
    static bool isSafeHost(const QString& host);
    // 43 or 44 Base64 characters; "/" cannot stand in a file name.
    static bool isSafeKey(const QString& key);
};
