#pragma once
// The published version manifest "version.json": one channel entry for this
// installation and the release entries. Outside bytes: a member of the wrong
// type fails the whole read with std::invalid_argument.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct ManifestChannel {
    QString version;  // empty when absent
    std::optional<QString> file;
    std::optional<QDateTime> releasedAt;
    std::optional<QString> sha256;  // lower case
    std::optional<qint64> sizeBytes;
    bool mandatory = false;
};

struct ManifestRelease {
    bool found = false;
    bool mandatory = false;
    QStringList highlights;
};

struct VersionManifest {
    std::optional<ManifestChannel> channel;  // none: the channel's member is not an object
    ManifestRelease release;                 // the entry of the channel's version

    // Throws std::invalid_argument for JSON that does not fit.
    static VersionManifest parse(const QByteArray& bytes, const QString& channelName);

    // Digits and dots only, one to four parts: the only version text that
    // may reach a file name or an address.
    static bool isPlainVersion(const QString& version);
    // ISO 8601 date or date-time, read leniently; none when it does not parse.
    static std::optional<QDateTime> parseDate(const QString& text);
};
