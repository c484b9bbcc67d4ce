// What happens when the database file is opened: creation or upgrade, the
// checks of every open, and only then the schema version.

#include "infrastructure/database/app_database.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database/app_database_migrations.h"
#include "infrastructure/database/app_database/table_columns.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/seeds/lost_initial_password.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

qint64 integerOf(const SqlValue& value) {
    const auto* number = std::get_if<qint64>(&value.storage());
    return number ? *number : 0;
}

// (table, column) of the lookup indexes, in the order they are made.
const std::pair<const char*, const char*> kPerformanceIndexes[] = {
    {"invoices", "is_synced"},
    {"invoices", "fiscal_close_id"},
    {"invoices", "work_shift_id"},
    {"invoices", "customer_id"},
    {"invoices", "date"},
    {"invoice_items", "invoice_id"},
    {"invoice_items", "product_id"},
    {"payments", "invoice_id"},
    {"payments", "date"},
    {"cash_movements", "work_shift_id"},
    {"credit_payments", "invoice_id"},
    {"stock_movements", "product_id"},
    {"cash_movements", "closure_id"},
    // The stock ledger by date range.
    {"stock_movements", "created_at"},
    // A debtor's payment history.
    {"credit_payments", "customer_id"},
};

// The date-window reads of the reports: with these a fixed window costs the
// same however long the history is. (name, table, columns), made after the
// lookup indexes; `IF NOT EXISTS` leaves files that already have them alone.
struct ReportIndex {
    const char* name;
    const char* table;
    std::initializer_list<const char*> columns;
};
const ReportIndex kReportIndexes[] = {
    // Active sales by date: drives the sale lines of chosen products from the
    // window instead of from each product's whole history.
    {"idx_invoices_status_date", "invoices", {"status", "date"}},
    {"idx_fiscal_closure_details_created_at", "fiscal_closure_details", {"created_at"}},
    {"idx_cash_movements_type_created_at", "cash_movements", {"type", "created_at"}},
    // One employee's movements in one period: the payroll reads them per
    // employee, so without it each read scans every period ever paid.
    {"idx_employee_movements_employee_period", "employee_movements", {"employee_id", "period_id"}},
    // The credit sales of the receivables, without reading every sale.
    {"idx_invoices_is_credit_customer_id", "invoices", {"is_credit", "customer_id"}},
    // The closure history's per-method lines of the listed closures.
    {"idx_fiscal_closure_details_closure_id", "fiscal_closure_details", {"closure_id"}},
    // The register's closures of the last days, without reading every closure.
    {"idx_fiscal_closures_status_end", "fiscal_closures", {"status", "end_date_time"}},
    // The open shifts (the seller's before each sale, the home page's), without
    // reading every shift ever worked.
    {"idx_work_shifts_status", "work_shifts", {"status"}},
};

// After an upgrade every index of the open exists, or the open fails and the
// version is not stored.
void checkDeclaredIndexes(SqliteConnection& db) {
    QStringList missing;
    auto check = [&](const QString& index) {
        if (db.queryValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {index})
                .isNull())
            missing << index;
    };
    check(QStringLiteral("idx_unique_open_closure"));
    for (const auto& [table, column] : kPerformanceIndexes)
        check(QStringLiteral("idx_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    if (!missing.isEmpty())
        throw std::runtime_error(
            ("La actualización de la base de datos no pudo crear los índices: " + missing.join(QStringLiteral(", ")))
                .toStdString());
}

}  // namespace

void AppDatabase::_open() {
    SqliteConnection& db = *_connection;
    const int stored = int(integerOf(db.queryValue(QStringLiteral("PRAGMA user_version"))));
    const bool upgraded = stored != 0 && stored < schemaVersion;
    if (stored == 0) {
        // All or nothing: a start killed while creating leaves an empty file.
        db.transaction([&] { _onCreate(); });
    } else if (upgraded) {
        AppDatabaseMigrations::runMigrationSteps(*this, stored, schemaVersion);
        AppDatabaseMigrations::ensureDeclaredSchema(*this);
    } else if (stored > schemaVersion) {
        // Never stamped back: the newer program would take its own file for
        // an old one and run upgrades over it again.
        _newerFileVersion = stored;
        LogSink::log(QStringLiteral("⚠️ [DB] La base de datos es de una versión más nueva del programa (versión "
                                    "%1); se abre tal como está, sin cambiar su versión (este programa usa la %2)")
                         .arg(stored)
                         .arg(schemaVersion));
    }
    _beforeOpen();
    if (upgraded) checkDeclaredIndexes(db);
    renewLostInitialPassword(*this);
    // Stored last: a failed open repeats the creation or upgrade next time.
    if (stored < schemaVersion) db.execute(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
}

void AppDatabase::_onCreate() {
    for (const TableSchema* schema : allSchemaEntities()) _connection->execute(schema->createTableSql());
    initializeSeedData();
    seedDefaultCustomers();
    generalSettingsDao().ensureInitialized();
    AppDatabaseMigrations::seedInitialProductionCalibration(*this);
}

void AppDatabase::_beforeOpen() {
    _connection->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    _connection->execute(QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS idx_unique_open_closure ON fiscal_closures (status) WHERE status = 'open'"));
    ensurePerformanceIndexes();
}

void AppDatabase::ensurePerformanceIndexes() {
    SqliteConnection& db = connection();
    for (const auto& [tableName, columnName] : kPerformanceIndexes) {
        const QString table = QString::fromLatin1(tableName);
        const QString column = QString::fromLatin1(columnName);
        try {
            // An upgrade may have left a column out; its index is then skipped.
            if (!tableHasColumn(db, table, column)) continue;
            db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_%2 ON %1 (%2)").arg(table, column));
        } catch (const std::exception& error) {
            // The sink leads to the application's log once that is open.
            LogSink::log(QStringLiteral("⚠️ [DB] No se pudo crear el índice ") + table + u'.' + column,
                         exceptionMessage(error));
        }
    }
    for (const ReportIndex& index : kReportIndexes) {
        const QString table = QString::fromLatin1(index.table);
        QStringList columns;
        for (const char* column : index.columns) columns << QString::fromLatin1(column);
        try {
            if (!std::all_of(columns.begin(), columns.end(),
                             [&](const QString& column) { return tableHasColumn(db, table, column); }))
                continue;
            db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                           .arg(QString::fromLatin1(index.name), table, columns.join(QStringLiteral(", "))));
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("⚠️ [DB] No se pudo crear el índice ") + QString::fromLatin1(index.name),
                         exceptionMessage(error));
        }
    }
}
