#pragma once
// The remote-desktop tool's own files as the support service reads and
// writes them: the server lines of its options file, its ID in the output of
// "--get-id" or in its identity file, and the backup of the user's options
// file kept in the preference store. All of it is outside text.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace RustDeskFiles {

// The four server lines, in their order.
QStringList serverOptionLines(const QString& host, const QString& key);
// The file's lines without any old server lines, with the new ones after the
// first "[options]" line, or in a new "[options]" section at the end.
QStringList mergeServerOptions(const QStringList& lines, const QString& host, const QString& key);
// Lines joined by "\n", each ending in one.
QByteArray joinLines(const QStringList& lines);
// The text split into lines; an empty text has none.
QStringList splitLines(const QString& text);

// The first run of 6 to 12 digits standing as a word.
std::optional<QString> idFromOutput(const QString& output);
// The "id = ..." line of the identity file.
std::optional<QString> idFromIdentityFile(const QString& text);

struct ConfigBackup {
    bool existed = false;
    QString content{};
    std::optional<QString> exe{};
    QDateTime savedAt{};  // invalid when the stored text was not a date

    QString toJson() const;
    // Throws std::invalid_argument when the text is not a backup.
    static ConfigBackup fromJson(const QString& text);
};

}  // namespace RustDeskFiles
