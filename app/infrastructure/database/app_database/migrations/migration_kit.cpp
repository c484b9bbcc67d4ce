#include "infrastructure/database/app_database/migrations/migration_kit.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/database/sqlite/sqlite_error.h"

#include <exception>

namespace MigrationKit {

namespace {

// A damaged, full or unwritable file is no failed step: the upgrade stops
// and its open fails, rather than going on and storing the new version.
void rethrowIfTheFileFails(const std::exception& error) {
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    if (!sqlite) return;
    switch (sqlite->primaryCode()) {
        case 5:   // SQLITE_BUSY
        case 6:   // SQLITE_LOCKED
        case 7:   // SQLITE_NOMEM
        case 8:   // SQLITE_READONLY
        case 10:  // SQLITE_IOERR
        case 11:  // SQLITE_CORRUPT
        case 13:  // SQLITE_FULL
        case 14:  // SQLITE_CANTOPEN
        case 26:  // SQLITE_NOTADB
            throw;
        default:
            return;
    }
}

}  // namespace

void block(const QString& errorPrefix, const std::function<void()>& actions) {
    try {
        actions();
    } catch (const std::exception& error) {
        rethrowIfTheFileFails(error);
        const QString text = exceptionMessage(error);
        consoleLine(errorPrefix + text);
        // The console is gone on a till; the log keeps it.
        QString title = errorPrefix;
        if (title.endsWith(QStringLiteral(": "))) title.chop(2);
        LogSink::log(title, text);
    }
}

void silentBlock(const std::function<void()>& actions) {
    try {
        actions();
    } catch (const std::exception& error) {
        rethrowIfTheFileFails(error);
        // These early steps never reported anything.
    }
}

void reportedStep(const QString& start, const QString& errorPrefix, const QString& done,
                  const std::function<void()>& actions) {
    consoleLine(start);
    block(errorPrefix, [&] {
        actions();
        consoleLine(done);
    });
}

QString errorIn(int version) { return QStringLiteral("⚠️ Error en migración %1: ").arg(version); }

QString completed(int version) { return QStringLiteral("✅ Migración %1 completada.").arg(version); }

void execute(AppDatabase& database, const QString& sql) { database.connection().execute(sql); }

}  // namespace MigrationKit
