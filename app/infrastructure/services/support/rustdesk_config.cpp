/*
 * Builds the configuration from fixed values or from a manifest's bytes laid over a fallback. read
 * starts from a copy of the fallback and lets the manifest's usable members replace parts of it,
 * so a server value the manifest lacks stays as it was. Two kinds of failure are kept apart: text
 * that is not JSON, a bad version or an asset address that is not https throws and ends the read,
 * while a bad server only brings back the fallback's host and key.
 */
#include "infrastructure/services/support/rustdesk_config.h"

#include "infrastructure/services/support/manifest_json.h"
#include "infrastructure/services/support/version_manifest.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <stdexcept>

using manifest_json::integerOf;
using manifest_json::member;
using manifest_json::textOf;
using Json = manifest_json::Json;

namespace {

const QString kReleases = QStringLiteral("https://github.com/rustdesk/rustdesk/releases/download/");

// The version forms the folder of the address and `file` repeats it in its name, so a new
// kBuiltInVersion needs new file names and sizes in builtIn too. No checksum is set here.
RustDeskAsset release(const QString& file, qint64 size) {
    return RustDeskAsset{kReleases + RustDeskConfig::kBuiltInVersion + QLatin1Char('/') + file, std::nullopt, size};
}

bool isHttps(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

// A missing member and an unusable one both give none, which lets read keep what it had; what
// fromJson throws passes through.
std::optional<RustDeskAsset> assetOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value ? RustDeskAsset::fromJson(*value) : std::nullopt;
}

// toInt takes a leading plus and leading zeros, hence the two text checks: "000080" parses as 80
// but has six characters and is refused.
bool isPort(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 1 && port <= 65535 && !text.startsWith(QLatin1Char('+')) && text.size() <= 5;
}

// A label has 1 to 63 characters: one, up to 61 in the middle, one more, with no hyphen at either
// end. Splitting at the dots turns "a..b" or a final dot into an empty label, which fails.
bool isDnsName(const QString& name) {
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (name.isEmpty() || name.size() > 253) return false;
    for (const QString& part : name.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch()) return false;
    return true;
}

// QHostAddress accepts a scope after "%", as in "fe80::1%eth0", so that sign is ruled out first.
bool isIpLiteral(const QString& text) {
    QHostAddress address;
    return !text.contains(QLatin1Char('%')) && address.setAddress(text);
}

}  // namespace

// An entry without a usable "url" counts as absent, but once there is one, a wrong address or
// checksum type throws instead of being skipped.
std::optional<RustDeskAsset> RustDeskAsset::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const Json* url = member(value, "url");
    if (!url || !url->is_string()) return std::nullopt;
    RustDeskAsset asset;
    asset.url = QString::fromStdString(url->get<std::string>());
    if (!isHttps(asset.url)) throw std::invalid_argument("\"url\" no es una dirección https");
    // An explicit null counts as no checksum, the same as a missing member.
    if (const Json* sha = member(value, "sha256"); sha && !sha->is_null()) {
        if (!sha->is_string()) throw std::invalid_argument("\"sha256\" no es un texto");
        asset.sha256 = QString::fromStdString(sha->get<std::string>()).toLower();
    }
    if (const Json* size = member(value, "sizeBytes"); size && !size->is_null())
        asset.sizeBytes = integerOf(value, "sizeBytes");
    return asset;
}

RustDeskConfig RustDeskConfig::builtIn(const QString& member, const QString& host, const QString& key) {
    RustDeskConfig config;
    config.windows = release(QStringLiteral("rustdesk-1.5.0-x86_64.exe"), 25887600);
    config.macosArm64 = release(QStringLiteral("rustdesk-1.5.0-aarch64.dmg"), 29874038);
    config.macosX64 = release(QStringLiteral("rustdesk-1.5.0-x86_64.dmg"), 36878402);
    // Only Windows has a built-in portable copy; elsewhere the manifest must name one.
    if (member == QLatin1String("windows")) config.portable = config.windows;
    config.host = host;
    config.key = key;
    return config;
}

RustDeskConfig RustDeskConfig::read(const QByteArray& body, const RustDeskConfig& fallback, const QString& member,
                                    QString* serverProblem) {
    const Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded()) throw std::invalid_argument("el manifiesto no es JSON");
    if (!json.is_object()) return fallback;
    // The parameter `member` hides the function of that name, so the calls in this method must be
    // qualified.
    const Json* tool = manifest_json::member(json, "rustdesk");
    if (!tool || !tool->is_object()) return fallback;

    RustDeskConfig config = fallback;
    const std::optional<QString> version = textOf(*tool, "version");
    config.version = version.value_or(kBuiltInVersion);
    // The version names a folder: digits and dots only.
    if (!VersionManifest::isPlainVersion(config.version)) throw std::invalid_argument("\"version\" no es válida");
    if (auto asset = assetOf(*tool, "windows")) config.windows = *asset;
    if (auto asset = assetOf(*tool, "macosArm64")) config.macosArm64 = asset;
    if (auto asset = assetOf(*tool, "macosX64")) config.macosX64 = asset;
    // This must follow the "windows" assignment above. For that platform the second branch is
    // reached only when the manifest has no usable entry, so config.windows is still the
    // fallback's.
    const std::string memberName = member.toStdString();
    if (auto asset = assetOf(*tool, memberName.c_str()))
        config.portable = asset;
    else if (member == QLatin1String("windows"))
        config.portable = config.windows;
    else
        config.portable = fallback.portable;

    if (const Json* server = manifest_json::member(*tool, "server"); server && server->is_object()) {
        const Json* host = manifest_json::member(*server, "host");
        const Json* key = manifest_json::member(*server, "key");
        // Host and key are taken one by one: a value that is missing or not a text leaves the
        // fallback's in place.
        if (host && host->is_string()) config.host = QString::fromStdString(host->get<std::string>());
        if (key && key->is_string()) config.key = QString::fromStdString(key->get<std::string>());
    }
    // An empty text switches the own server off; anything else must be safe
    // to put into a file name, the options file and an argument.
    const bool hostBad = !config.host.isEmpty() && !isSafeHost(config.host);
    const bool keyBad = !config.key.isEmpty() && !isSafeKey(config.key);
    // One bad value sends both back, so the manifest's key never stays beside a fallback host that
    // replaced its own. `serverProblem` is written only here; on success the caller's text is left
    // untouched.
    if (hostBad || keyBad) {
        if (serverProblem)
            *serverProblem = hostBad && keyBad ? QStringLiteral("el servidor y la clave no son válidos")
                             : hostBad         ? QStringLiteral("el servidor no es válido")
                                               : QStringLiteral("la clave no es válida");
        config.host = fallback.host;
        config.key = fallback.key;
    }
    return config;
}

bool RustDeskConfig::isSafeHost(const QString& host) {
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0) return false;
        const QString inside = host.mid(1, close - 1);
        const QString rest = host.mid(close + 1);
        return inside.contains(QLatin1Char(':')) && isIpLiteral(inside) &&
               (rest.isEmpty() || (rest.startsWith(QLatin1Char(':')) && isPort(rest.mid(1))));
    }
    if (host.count(QLatin1Char(':')) > 1) return isIpLiteral(host);  // a bare IPv6 literal, no port
    QString name = host;
    // "example.com:8080" gives the name "example.com" and port "8080"; a colon with nothing after
    // it fails in isPort.
    if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
        if (!isPort(host.mid(colon + 1))) return false;
        name = host.left(colon);
    }
    return isDnsName(name) || (isIpLiteral(name) && !name.contains(QLatin1Char(':')));
}

// "=" can stand only as the 44th character. A key with "/" fails here, and read then restores the
// fallback's server.
bool RustDeskConfig::isSafeKey(const QString& key) {
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+]{43}[A-Za-z0-9+=]?$"));
    return base64.match(key).hasMatch();
}
