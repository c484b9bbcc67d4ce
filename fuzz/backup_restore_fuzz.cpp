// Backup files as the restore reads them, streamed in small chunks so that
// every token also falls across a chunk's edge: the checks alone, and for a
// file that passes them, the whole restore into a scratch database in memory
// that holds nothing else.

#include "fuzz_support.h"
#include "infrastructure/database/schema/table_schema.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/domain/repositories/backup/backup_restore.h"

#include <QBuffer>

namespace {

SqliteConnection& scratch() {
    static SqliteConnection connection(QStringLiteral(":memory:"));
    static const bool made = [] {
        for (const TableSchema* schema : allTableSchemas()) connection.execute(schema->createTableSql());
        connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        return true;
    }();
    (void)made;
    return connection;
}

bool foreignKeysOn(SqliteConnection& connection) {
    const SqlValue on = connection.queryValue(QStringLiteral("PRAGMA foreign_keys"));
    return std::get<qint64>(on.storage()) == 1;
}

}  // namespace

// Small enough that a key or a number is split between two reads.
constexpr std::size_t kChunk = 7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    try {
        backup_restore::check(file, kChunk);
    } catch (const backup_restore::BackupFileError&) {
        return 0;  // refused with a reason: fine
    }
    SqliteConnection& connection = scratch();
    file.seek(0);
    try {
        backup_restore::restore(connection, file, nullptr, kChunk);
    } catch (const std::exception&) {
        // A file the checks let through may still break a reference or a
        // unique column; it must leave the connection as it found it.
    }
    if (connection.inTransaction() || !foreignKeysOn(connection)) __builtin_trap();
    return 0;
}
