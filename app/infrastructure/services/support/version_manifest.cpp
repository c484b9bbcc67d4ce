/*
 * Turns the manifest's bytes into a VersionManifest and checks the version and date texts it may
 * contain. parse() reads the named channel first and then looks in the release list for the entry
 * with that channel's version. A missing channel or release list is a normal result, while
 * malformed JSON throws.
 */
#include "infrastructure/services/support/version_manifest.h"

#include "infrastructure/services/support/manifest_json.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>
#include <stdexcept>

using manifest_json::integerOf;
using manifest_json::isTrue;
using manifest_json::member;
using manifest_json::textOf;
using Json = manifest_json::Json;

bool VersionManifest::isPlainVersion(const QString& version) {
    // Each part has at most nine digits, so it fits a 32-bit integer: "1.20.3" matches, "1.2-beta"
    // and "1.2.3.4.5" do not. The expression is compiled once.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    return plain.match(version).hasMatch();
}

std::optional<QDateTime> VersionManifest::parseDate(const QString& text) {
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        // Last resort for a good date followed by an unreadable time: "2024-05-01Tnoon" becomes
        // the start of that day in local time.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (day.isValid()) when = day.startOfDay();
    }
    if (!when.isValid()) return std::nullopt;
    return when;
}

VersionManifest VersionManifest::parse(const QByteArray& bytes, const QString& channelName) {
    // With exceptions turned off, bad input comes back as a discarded value, which is then
    // reported as std::invalid_argument like the other failures.
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) throw std::invalid_argument("el manifiesto no es JSON");
    if (!json.is_object()) throw std::invalid_argument("el manifiesto no es un objeto");
    VersionManifest manifest;
    const Json* entry = member(json, channelName.toStdString().c_str());
    if (!entry || !entry->is_object()) return manifest;

    ManifestChannel channel;
    channel.version = textOf(*entry, "version").value_or(QString());
    channel.file = textOf(*entry, "file");
    // The value is only checked for its type and is not kept.
    if (const Json* build = member(*entry, "build"); build && !build->is_number())
        throw std::invalid_argument("\"build\" no es un número");
    if (const auto released = textOf(*entry, "releasedAt")) channel.releasedAt = parseDate(*released);
    if (const auto sha = textOf(*entry, "sha256")) channel.sha256 = sha->toLower();
    channel.sizeBytes = integerOf(*entry, "sizeBytes");
    channel.mandatory = isTrue(*entry, "mandatory");
    manifest.channel = channel;

    const Json* releases = member(json, "releases");
    if (!releases) return manifest;
    if (!releases->is_array()) throw std::invalid_argument("\"releases\" no es una lista");
    for (const Json& item : *releases) {
        if (!item.is_object()) continue;
        // Versions are compared as text, so "1.2" does not find "1.2.0". The first match ends the
        // search.
        if (textOf(item, "version").value_or(QString()) != channel.version) continue;
        manifest.release.found = true;
        manifest.release.mandatory = isTrue(item, "mandatory");
        if (const Json* lines = member(item, "highlights")) {
            if (!lines->is_array()) throw std::invalid_argument("\"highlights\" no es una lista");
            // Entries that are not strings are skipped, unlike a list of the wrong type, which
            // throws.
            for (const Json& line : *lines)
                if (line.is_string()) manifest.release.highlights << QString::fromStdString(line.get<std::string>());
        }
        break;
    }
    return manifest;
}
