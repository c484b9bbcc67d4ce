/*
 * Finds cloud.json, checks it and returns either complete options or the reason why the cloud
 * stays off. load looks in the support folder first and then in the program's data folder. The
 * first file that exists decides, so a broken one is reported and not passed over for the next.
 * parse works through a table of keys and stops at the first bad one; load then adds the path.
 */
#include "infrastructure/services/cloud/cloud_config.h"

#include <QFile>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace CloudConfig {

namespace {

using Json = nlohmann::ordered_json;

CloudConfigResult off(const QString& problem, const QString& source = {}) {
    return CloudConfigResult{std::nullopt, problem, source};
}

}  // namespace

// https is allowed for any host, http only for the three loopback names, and a URL carrying a user
// name or password is refused. QUrl returns an IPv6 host without brackets, hence the bare ::1.
bool isAllowedBaseUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) return true;
    if (scheme != QStringLiteral("http")) return false;
    const QString host = url.host().toLower();
    return host == QStringLiteral("127.0.0.1") || host == QStringLiteral("::1") || host == QStringLiteral("localhost");
}

CloudConfigResult parse(const QByteArray& bytes) {
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) return off(QStringLiteral("cloud.json no es un objeto JSON"));

    // A present key must hold a text.
    auto textOf = [&json](const char* key, std::optional<QString>& out) -> bool {
        const auto found = json.find(key);
        // A null counts as absent and is no error: `out` stays empty and the caller decides. Only
        // a value of another type returns false.
        if (found == json.end() || found->is_null()) return true;
        if (!found->is_string()) return false;
        out = QString::fromStdString(found->get<std::string>()).trimmed();
        return true;
    };

    platform::CloudOptions options;
    // One row per key. `target` points into `options`, which must therefore be declared before the
    // table and outlive it.
    struct Key {
        const char* name;
        QString* target;
        bool required;
        QString fallback;
        bool url;
    };
    const Key keys[] = {
        {"projectId", &options.projectId, true, {}, false},
        {"apiKey", &options.apiKey, true, {}, false},
        {"firestoreBaseUrl", &options.firestoreBaseUrl, false, kDefaultFirestoreBaseUrl, true},
        {"identityBaseUrl", &options.identityBaseUrl, false, kDefaultIdentityBaseUrl, true},
        {"secureTokenBaseUrl", &options.secureTokenBaseUrl, false, kDefaultSecureTokenBaseUrl, true},
        {"functionsBaseUrl", &options.functionsBaseUrl, false, {}, true},
    };
    for (const Key& key : keys) {
        std::optional<QString> value;
        const QString name = QLatin1Char('"') + QLatin1String(key.name) + QLatin1Char('"');
        if (!textOf(key.name, value))
            return off(QStringLiteral("cloud.json: ") + name + QStringLiteral(" no es un texto"));
        // A blank text counts as absent, since it was trimmed. Blank "apiKey" turns the cloud off,
        // blank "identityBaseUrl" gets its default, and blank "functionsBaseUrl" stays empty,
        // which CallableFunctionClient::call later reports as not configured.
        if (!value || value->isEmpty()) {
            if (key.required) return off(QStringLiteral("cloud.json sin ") + name);
            *key.target = key.fallback;
            continue;
        }
        // Only URLs from the file get here; the fallbacks have left through the continue above.
        if (key.url && !isAllowedBaseUrl(*value))
            return off(QStringLiteral("cloud.json: ") + name +
                       QStringLiteral(" debe usar https (http solo en 127.0.0.1, ::1 o localhost)"));
        *key.target = *value;
    }
    // An empty problem text goes with present options; `source` is filled in by load.
    return CloudConfigResult{options, {}, {}};
}

CloudConfigResult load(const QString& supportFolder, const QString& programFolder) {
    // An empty folder gives an empty path, which the loop skips; joined as it is, it would point
    // to the root of the file system.
    const QString candidates[] = {
        supportFolder.isEmpty() ? QString() : supportFolder + QLatin1Char('/') + kFileName,
        programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("/data/") + kFileName};
    for (const QString& path : candidates) {
        if (path.isEmpty() || !QFile::exists(path)) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return off(QStringLiteral("no se pudo leer ") + path, path);
        // Reads at most 1,048,576 bytes; JSON cut off there is reported as not being an object.
        CloudConfigResult result = parse(file.read(1 << 20));
        result.source = path;
        return result;
    }
    return off(QStringLiteral("no hay cloud.json"));
}

}  // namespace CloudConfig
