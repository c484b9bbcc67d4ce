/*
 * Converts between the tool's text files and the values the program works with. For the options
 * file the path is splitLines, mergeServerOptions, then joinLines, which yields the bytes to
 * write. The ID readers search text with a pattern and give none when nothing fits. ConfigBackup
 * turns itself into JSON and back, and is strict about the members a restore depends on but
 * lenient about the date. No function here touches a file or keeps state between calls beyond its
 * constant patterns and names.
 */
#include "infrastructure/services/support/rustdesk_files.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace RustDeskFiles {

// Both values go between single quotes without escaping, so they must not contain one. The same
// host serves as ID and relay server.
QStringList serverOptionLines(const QString& host, const QString& key) {
    return {QStringLiteral("custom-rendezvous-server = '") + host + QLatin1Char('\''),
            QStringLiteral("relay-server = '") + host + QLatin1Char('\''),
            QStringLiteral("key = '") + key + QLatin1Char('\''), QStringLiteral("approve-mode = 'click'")};
}

// Old lines are removed in whatever section they stand, before the new ones go in, so merging
// again does not pile up copies.
QStringList mergeServerOptions(const QStringList& lines, const QString& host, const QString& key) {
    // These are prefixes, compared after leading blanks. "key " and "key=" are listed apart so
    // that a longer name such as "keyboard" is kept.
    static const QStringList dropped{QStringLiteral("custom-rendezvous-server"), QStringLiteral("relay-server"),
                                     QStringLiteral("key "), QStringLiteral("key="), QStringLiteral("approve-mode")};
    QStringList kept;
    for (const QString& line : lines) {
        qsizetype start = 0;
        while (start < line.size() && line[start].isSpace()) ++start;
        const QStringView text = QStringView(line).mid(start);
        const bool drop =
            std::any_of(dropped.begin(), dropped.end(), [&text](const QString& name) { return text.startsWith(name); });
        if (!drop) kept << line;
    }
    const QStringList server = serverOptionLines(host, key);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].trimmed() == QLatin1String("[options]")) {
            // With the header at index 2 the new lines land at 3 to 6, in order and ahead of any
            // later section. Returning at once leaves a second "[options]" alone.
            for (qsizetype j = 0; j < server.size(); ++j) kept.insert(i + 1 + j, server[j]);
            return kept;
        }
    }
    // The blank line only separates the new section from earlier text; an empty file starts
    // straight with the header.
    if (!kept.isEmpty()) kept << QString();
    kept << QStringLiteral("[options]") << server;
    return kept;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    return bytes;
}

// "a\r\nb\n" becomes "a" and "b". Only one empty last piece is removed, so a blank line at the end
// survives. As carriage returns are cut, joinLines writes plain line feeds.
QStringList splitLines(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();  // the final line feed ends a line, it starts none
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// The word boundaries make a longer run fail as a whole: 13 digits give none, not their first 12,
// and neither do digits glued to letters.
std::optional<QString> idFromOutput(const QString& output) {
    static const QRegularExpression pattern(QStringLiteral("\\b(\\d{6,12})\\b"));
    const QRegularExpressionMatch match = pattern.match(output.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// Multiline mode lets ^ and $ match at each line, so the entry may stand anywhere in the file.
// "id" must open its line, so "enc_id = ..." is not taken; quotes around the value are optional
// and left out of the result.
std::optional<QString> idFromIdentityFile(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*id\\s*=\\s*[\"']?([A-Za-z0-9_-]{6,24})[\"']?\\s*$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// A missing `exe` is written as null, which fromJson reads back as none. The date carries no zone,
// so it is read back as local time.
QString ConfigBackup::toJson() const {
    const Json json{{"existed", existed},
                    {"content", content.toStdString()},
                    {"exe", exe ? Json(exe->toStdString()) : Json(nullptr)},
                    {"savedAt", savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()}};
    return QString::fromStdString(json.dump());
}

ConfigBackup ConfigBackup::fromJson(const QString& text) {
    const std::string utf8 = text.toStdString();
    // With exceptions off, broken text gives a discarded value that is no object, so one check
    // covers both cases. Members that are absent keep their defaults.
    const Json json = Json::parse(utf8, nullptr, false);
    if (!json.is_object()) throw std::invalid_argument("la copia de la configuración no es un objeto JSON");
    ConfigBackup backup;
    if (const auto v = json.find("existed"); v != json.end()) {
        if (!v->is_boolean()) throw std::invalid_argument("\"existed\" no es un booleano");
        backup.existed = v->get<bool>();
    }
    if (const auto v = json.find("content"); v != json.end() && !v->is_null()) {
        if (!v->is_string()) throw std::invalid_argument("\"content\" no es un texto");
        backup.content = QString::fromStdString(v->get<std::string>());
    }
    if (const auto v = json.find("exe"); v != json.end() && !v->is_null()) {
        if (!v->is_string()) throw std::invalid_argument("\"exe\" no es un texto");
        backup.exe = QString::fromStdString(v->get<std::string>());
    }
    // A date that is missing, of another type or unreadable does not throw: savedAt stays invalid
    // and the rest of the backup is still usable.
    if (const auto v = json.find("savedAt"); v != json.end() && v->is_string()) {
        const QString saved = QString::fromStdString(v->get<std::string>());
        backup.savedAt = QDateTime::fromString(saved, Qt::ISODateWithMs);
        if (!backup.savedAt.isValid()) backup.savedAt = QDateTime::fromString(saved, Qt::ISODate);
    }
    return backup;
}

}  // namespace RustDeskFiles
