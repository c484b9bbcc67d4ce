#include "infrastructure/database/app_database/migrations/migration_kit.h"

#include <exception>

namespace MigrationKit {

void block(const QString& errorPrefix, const std::function<void()>& actions) {
    try {
        actions();
    } catch (const std::exception& error) {
        consoleLine(errorPrefix + QString::fromUtf8(error.what()));
    }
}

void silentBlock(const std::function<void()>& actions) {
    try {
        actions();
    } catch (const std::exception&) {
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
