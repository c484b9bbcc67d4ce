#pragma once
// What the upgrade steps are made of: guarded blocks with their console
// lines, and the create, add-column and fill-NULL actions, whose texts come
// from the table declarations.

#include "core/console_output.h"
#include "infrastructure/database/app_database.h"

#include <functional>
#include <vector>

namespace MigrationKit {

// One upgrade step: it runs when the stored version is below `version`.
struct Step {
    int version;
    void (*run)(AppDatabase& database);
};

// Runs the actions in order; the first failure ends the block, and its text
// is written after the prefix. Nothing escapes.
void block(const QString& errorPrefix, const std::function<void()>& actions);
// The same, leaving no trace of a failure.
void silentBlock(const std::function<void()>& actions);

// A step of one block between its start line and its completion line; the
// completion line is written only when every action succeeded.
void reportedStep(const QString& start, const QString& errorPrefix, const QString& done,
                  const std::function<void()>& actions);

// "⚠️ Error en migración N: " and "✅ Migración N completada.", the usual forms.
QString errorIn(int version);
QString completed(int version);

void execute(AppDatabase& database, const QString& sql);

template <class Table>
void createTable(AppDatabase& database) {
    execute(database, Table::schema().createTableSql());
}

// Fails with SQLite's duplicate-column error when the column exists.
template <class Table>
void addColumn(AppDatabase& database, const char* column) {
    execute(database, Table::schema().addColumnSql(QString::fromLatin1(column)));
}

// "UPDATE t SET c = <valueSql> WHERE c IS NULL;"
template <class Table>
void fillNulls(AppDatabase& database, const char* column, const char* valueSql) {
    const QString name = QString::fromLatin1(column);
    execute(database, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL;")
                          .arg(Table::schema().name(), name, QString::fromLatin1(valueSql)));
}

}  // namespace MigrationKit

// The steps by range of versions, in ascending order.
const std::vector<MigrationKit::Step>& migrationSteps36To50();
const std::vector<MigrationKit::Step>& migrationSteps51To62();
const std::vector<MigrationKit::Step>& migrationSteps63To74();
