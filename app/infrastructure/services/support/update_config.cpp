/*
 * Reads the installation's update and remote-desktop settings from a JSON file and builds the
 * store and release-notes links from them. Each value is checked by itself: a refused one keeps
 * its default and leaves a text in `problem`, while the rest are still read. The result is kept in
 * one process-wide slot, filled on the first current() or set beforehand through setCurrent.
 */
#include "infrastructure/services/support/update_config.h"

#include "core/app_paths.h"
#include "infrastructure/services/cloud/cloud_config.h"
#include "infrastructure/services/support/rustdesk_config.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace {

std::optional<UpdateConfig>& currentSlot() {
    static std::optional<UpdateConfig> slot;
    return slot;
}

// An absent key, a non-text value and blank text all come back empty, which parse treats as not
// given.
QString text(const nlohmann::ordered_json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

// Accepts scheme, host and an optional port, nothing more. Even the path "/" is refused, so parse
// strips trailing slashes before asking.
bool isHttpsOrigin(const QString& host) {
    const QUrl url(host, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.path().isEmpty();
}

}  // namespace

UpdateConfig UpdateConfig::parse(const QByteArray& bytes) {
    UpdateConfig config;
    // With exceptions off, broken or empty input gives a discarded value, which is no object and
    // so ends in the problem text below.
    const auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) {
        config.problem = QStringLiteral("la configuración no es un objeto JSON");
        return config;
    }
    QString host = text(json, "webHost");
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    if (!host.isEmpty() && !isHttpsOrigin(host))
        config.problem = QStringLiteral("\"webHost\" no es un origen https");
    else
        config.webHost = host;
    config.storeProductId = text(json, "storeProductId");
    // Letters, digits, "_" and "-" only, 1 to 40 of them: no separator or dot can get into the
    // installer's file name. A prefix of 41 characters is refused and the default stays.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    if (const QString prefix = text(json, "installerPrefix"); !prefix.isEmpty()) {
        if (safeName.match(prefix).hasMatch())
            config.installerPrefix = prefix;
        else
            config.problem = QStringLiteral("\"installerPrefix\" no es un nombre de archivo simple");
    }
    if (const QString channel = text(json, "manifestChannel"); !channel.isEmpty()) config.channel = channel;
    if (json.contains("rustdeskHost") || json.contains("rustdeskKey")) {
        const QString host = text(json, "rustdeskHost");
        const QString key = text(json, "rustdeskKey");
        // Host and key are taken together or not at all: one bad value leaves both defaults in
        // place. An empty one passes.
        if ((host.isEmpty() || RustDeskConfig::isSafeHost(host)) && (key.isEmpty() || RustDeskConfig::isSafeKey(key))) {
            config.remoteDesktopHost = host;
            // A key that is present but empty replaces the built-in one; only an absent key keeps
            // it.
            if (json.contains("rustdeskKey")) config.remoteDesktopKey = key;
        } else {
            config.problem = QStringLiteral("\"rustdeskHost\" o \"rustdeskKey\" no son válidos");
        }
    }
    if (const QString page = text(json, "rustdeskDownloadPage"); !page.isEmpty()) {
        if (QUrl(page, QUrl::StrictMode).scheme() == QLatin1String("https"))
            config.remoteDesktopDownloadPage = page;
        else
            config.problem = QStringLiteral("\"rustdeskDownloadPage\" no es una dirección https");
    }
    return config;
}

UpdateConfig UpdateConfig::load(const QString& supportFolder, const QString& programFolder) {
    for (const QString& path : {supportFolder + QLatin1Char('/') + CloudConfig::kFileName,
                                programFolder + QStringLiteral("/data/") + CloudConfig::kFileName}) {
        QFile file(path);
        // The first file that opens decides, even if its content is then refused; the program
        // folder is not tried after that.
        if (file.open(QIODevice::ReadOnly)) return parse(file.readAll());
    }
    return UpdateConfig{};
}

// The reference points into the shared slot, so do not keep it across a setCurrent.
const UpdateConfig& UpdateConfig::current() {
    std::optional<UpdateConfig>& slot = currentSlot();
    if (!slot) slot = load(AppPaths::applicationSupport(), QCoreApplication::applicationDirPath());
    return *slot;
}

// Passing none empties the slot, and the next current() reads the files again.
void UpdateConfig::setCurrent(std::optional<UpdateConfig> config) { currentSlot() = std::move(config); }

std::optional<QUrl> UpdateConfig::storePage() const {
    if (storeProductId.isEmpty()) return std::nullopt;
    QUrl link(QStringLiteral("ms-windows-store://pdp/"));
    QUrlQuery query;
    // parse does not restrict the product id, so it is encoded here: "A&B" becomes "A%26B" instead
    // of starting a second parameter.
    query.addQueryItem(QStringLiteral("productid"), QString::fromLatin1(QUrl::toPercentEncoding(storeProductId)));
    link.setQuery(query);
    return link;
}

std::optional<QUrl> UpdateConfig::releaseNotesPage() const {
    if (webHost.isEmpty()) return std::nullopt;
    // Plain joining works because parse leaves no slash at the end of the host.
    return QUrl(webHost + QStringLiteral("/novedades"));
}
