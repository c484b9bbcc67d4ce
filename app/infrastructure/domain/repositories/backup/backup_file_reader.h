#pragma once
// Streams a backup file table by table: the file is read a chunk at a time
// and only the row being read is ever held as a tree, so a five-year shop is
// read in one chunk and one row of memory, whatever the file's size.
// The file's shape is checked on the way (an object at the top, "data" an
// object, each table an array of objects, or null); every refusal is a
// BackupFileError with a Spanish reason.

#include "core/app_error.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

class QIODevice;

namespace backup_file {

using Json = nlohmann::ordered_json;

class BackupFileError : public AppError {
public:
    explicit BackupFileError(const QString& message) : AppError(message.toStdString()) {}
};

class RowVisitor {
public:
    virtual ~RowVisitor() = default;
    // A member of "data" begins. False: the member is not a table of ours,
    // and its value is passed over unread.
    virtual bool beginTable(const std::string& key) = 0;
    // The table's value is null: no rows.
    virtual void nullTable() = 0;
    // One row, counted from 1 within its table. The visitor may take it apart.
    virtual void row(Json& row, std::size_t number) = 0;
    virtual void endTable() = 0;
    // "metadata" holds an integer "schema_version": the schema of the
    // program that wrote the file.
    virtual void schemaVersion(std::int64_t) {}
};

// How much of the file is read at a time.
inline constexpr std::size_t kChunkBytes = 1 << 20;

// Hears the bytes read so far, after each chunk.
using BytesRead = std::function<void(std::int64_t)>;

// Reads `device` (UTF-8 JSON) from where it stands to its end through
// `visitor`, `chunkBytes` at a time. A table key seen twice, a second "data"
// or anything after the top-level object is refused too; so is a device that
// fails to read, with its own reason.
void scan(QIODevice& device, RowVisitor& visitor, const BytesRead& read = {}, std::size_t chunkBytes = kChunkBytes);

}  // namespace backup_file
