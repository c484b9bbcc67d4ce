// Backup files as the restore reads them: the streamed first pass with its
// row checks, and for a file that passes, the whole restore into a scratch
// database in memory that holds nothing else.

#include "fuzz_support.h"
#include "infrastructure/database/schema/table_schema.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/domain/repositories/backup/backup_restore.h"

#include <string_view>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        backup_restore::check(bytes);
    } catch (const backup_restore::BackupFileError&) {
        return 0;  // refused with a reason: fine
    }
    SqliteConnection& connection = scratch();
    try {
        backup_restore::restore(connection, bytes);
    } catch (const std::exception&) {
        // A file the first pass let through may still break a reference or a
        // unique column; it must leave the connection as it found it.
    }
    if (connection.inTransaction() || !foreignKeysOn(connection)) __builtin_trap();
    return 0;
}
