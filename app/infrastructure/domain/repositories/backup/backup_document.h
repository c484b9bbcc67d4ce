#pragma once
// The backup file: "metadata" and, under "data", every row of 27 tables,
// read in one snapshot of the database. It is written row by row, with the
// bytes a whole-document dump with two-space indentation would give, so a
// five-year shop never has to sit in memory as one tree.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

class QIODevice;
class SqliteConnection;

namespace backup_document {

using Json = nlohmann::ordered_json;

inline constexpr const char* kFormatVersion = "2.0";
inline constexpr int kSchemaVersion = 74;
inline constexpr const char* kNote = "Backup completo del sistema POS";

// The 27 "data" members in the order of the file.
const std::vector<QString>& tableKeys();

// "version", "schema_version", "generated_at", "platform", "note".
Json metadata(const QDateTime& generatedAt, const QString& platform);
// ISO 8601 local time with milliseconds, no zone: 2025-03-07T18:05:42.481.
QString isoTime(const QDateTime& moment);

// The whole document as a tree, read inside one read transaction of its own
// on `connection`.
Json read(SqliteConnection& connection, const QDateTime& generatedAt, const QString& platform);
// The same document, written to `out` as it is read. Throws on a failed
// read or write; what was written then is incomplete.
void write(SqliteConnection& connection, QIODevice& out, const QDateTime& generatedAt, const QString& platform);

// The text form of a whole document: what `write` produces.
QByteArray serialize(const Json& document);

}  // namespace backup_document
