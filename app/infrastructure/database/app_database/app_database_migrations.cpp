#include "infrastructure/database/app_database/app_database_migrations.h"

#include "core/clock.h"
#include "core/console_output.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/app_database/migrations/migration_kit.h"
#include "infrastructure/database/app_database/table_columns.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/database/seeds/production_calibration_seed_data.h"

namespace AppDatabaseMigrations {

void runMigrationSteps(AppDatabase& database, int from, int to) {
    // Each step is all or nothing: a start killed inside one leaves the file
    // as it was before it, and the next start runs it whole. A step that ran
    // already meets its own columns and changes nothing.
    for (const auto* range : {&migrationSteps36To50(), &migrationSteps51To62(), &migrationSteps63To74()})
        for (const MigrationKit::Step& step : *range)
            if (from < step.version && step.version <= to)
                database.connection().transaction([&] { step.run(database); });
}

void ensureDeclaredSchema(AppDatabase& database) {
    SqliteConnection& db = database.connection();
    db.transaction([&] {
        for (const TableSchema* table : AppDatabase::allSchemaEntities()) {
            if (!tableExists(db, table->name())) {
                LogSink::log(QStringLiteral("⚠️ [DB] Tabla faltante tras la actualización, se crea: ") +
                             table->name());
                db.execute(table->createTableSql());
                continue;
            }
            const QStringList stored = tableColumns(db, table->name());
            for (const ColumnDef& column : table->columns()) {
                if (stored.contains(column.sqlName)) continue;
                LogSink::log(QStringLiteral("⚠️ [DB] Columna faltante tras la actualización, se agrega: ") +
                             table->name() + u'.' + column.sqlName);
                db.execute(table->addColumnSql(column.sqlName));
            }
        }
    });
}

void seedInitialProductionCalibration(AppDatabase& database) {
    if (database.productionCalibrationsDao().getActiveCalibration()) return;

    // Only id and name are needed, so an older products table reads as well.
    std::vector<std::pair<qint64, QString>> products;
    database.connection().query(QStringLiteral("SELECT id, name FROM products"), {}, [&](const ResultRow& row) {
        const SqlValue id = row.value(QStringLiteral("id"));
        const SqlValue name = row.value(QStringLiteral("name"));
        const auto* number = std::get_if<qint64>(&id.storage());
        const auto* text = std::get_if<QString>(&name.storage());
        products.emplace_back(number ? *number : 0, text ? *text : QString());
    });

    const QDateTime now = Clock::system().now();
    const InitialCalibration built = buildInitialCalibration(products, now);
    if (!built.unmatched.isEmpty())
        consoleLine(QStringLiteral("🏭 Calibración inicial: ") + QString::number(built.unmatched.size()) +
                    QStringLiteral(" producto(s) del MD no se encontraron por nombre exacto en el catálogo y "
                                   "quedaron sin enlazar (agrégalos/vinculalos más adelante): ") +
                    built.unmatched.join(QStringLiteral(", ")));

    auto row = ProductionCalibrationsCompanion::insert(QStringLiteral("1.0.0"), built.calibration.toJsonText(),
                                                       QStringLiteral("seed"));
    // The column's default is 00:00 UTC, which reads here as the evening before.
    row.createdAt = now;
    database.productionCalibrations().insert(row);
}

}  // namespace AppDatabaseMigrations
