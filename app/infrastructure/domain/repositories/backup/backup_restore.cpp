#include "infrastructure/domain/repositories/backup/backup_restore.h"

#include "core/files/database_files.h"
#include "infrastructure/database/schema/backup_value_check.h"
#include "infrastructure/database/tables/all_tables.h"
#include "infrastructure/domain/repositories/backup/backup_document.h"
#include "infrastructure/domain/repositories/backup/key_runs.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace backup_restore {
namespace {

using Json = backup_file::Json;
using RowKey = KeyRuns::Key;
using Stage = RestoreProgress::Stage;

const QString kPrefix = QStringLiteral("El archivo no es un respaldo válido: ");

QString quotedKey(const QString& key) { return u'"' + key + u'"'; }

// Members laid under a row before it is read; the row's own always win.
struct RowDefault {
    const char* key;
    const char* member;
    Json value;
};

const std::vector<RowDefault>& rowDefaults() {
    static const std::vector<RowDefault> defaults = {
        {"general_settings", "personalExpenseEnabled", Json(0)},
        {"general_settings", "accumulatedInvoiceEnabled", Json(0)},
        {"cash_movements", "isPersonalExpense", Json(false)},
    };
    return defaults;
}

// One table of the file: reads and checks its rows, and writes them when
// the file is restored.
class TableRows {
public:
    TableRows(QString key, bool twoPartKey)
        : _keys(twoPartKey), _key(std::move(key)), _stage(RestoreProgress::stageOf(_key)) {
        for (const RowDefault& d : rowDefaults())
            if (_key == QLatin1String(d.key)) _defaults.push_back(&d);
    }
    virtual ~TableRows() = default;

    const QString& key() const { return _key; }
    Stage stage() const { return _stage; }
    virtual const QString& table() const = 0;
    std::size_t rows() const { return _rows; }
    bool present() const { return _present; }
    void markPresent() { _present = true; }
    std::size_t activeRows() const { return _active; }

    void check(Json& row, std::size_t number) {
        fillDefaults(row);
        readAndCheck(row, number);
        ++_rows;
    }
    // Two rows of the table with the same key refuse the file.
    void finishCheck() {
        if (const std::optional<RowKey> twice = _keys.twice())
            throw BackupFileError(kPrefix + QStringLiteral("la tabla %1 tiene dos filas con la misma clave (%2).")
                                                .arg(quotedKey(_key), keyText(*twice)));
        _keys.clear();
    }
    // The same checks, then the row is written.
    void restore(SqliteConnection& connection, Json& row, std::size_t number) {
        fillDefaults(row);
        try {
            checkAndWrite(connection, row, number);
        } catch (const SqliteError& error) {
            finishCheck();  // a key given twice is told as such
            throw BackupFileError(kPrefix + QStringLiteral("la fila %1 de %2 no se pudo guardar: %3")
                                                .arg(number)
                                                .arg(quotedKey(_key), error.message()));
        }
        ++_rows;
    }
    virtual void endInserts() = 0;

protected:
    virtual void readAndCheck(const Json& row, std::size_t number) = 0;
    virtual void checkAndWrite(SqliteConnection& connection, const Json& row, std::size_t number) = 0;
    virtual QString keyText(const RowKey& key) const = 0;

    [[noreturn]] void refuseRow(std::size_t number, const QString& why) const {
        throw BackupFileError(kPrefix + QStringLiteral("la fila %1 de %2 %3").arg(number).arg(quotedKey(_key), why));
    }

    KeyRuns _keys;
    std::size_t _active = 0;

private:
    void fillDefaults(Json& row) const {
        for (const RowDefault* d : _defaults)
            if (!row.contains(d->member)) row[d->member] = d->value;
    }

    QString _key;
    Stage _stage;
    std::vector<const RowDefault*> _defaults;
    std::size_t _rows = 0;
    bool _present = false;
};

template <class Table>
class TypedRows final : public TableRows {
public:
    using Row = typename Table::Row;

    explicit TypedRows(QString key) : TableRows(std::move(key), keyColumns().size() > 1), _keyColumns(keyColumns()) {}

    const QString& table() const override { return Table::schema().name(); }

    void endInserts() override { _statement.reset(); }

protected:
    void readAndCheck(const Json& json, std::size_t number) override { checked(json, number); }

    void checkAndWrite(SqliteConnection& connection, const Json& json, std::size_t number) override {
        const Row row = checked(json, number);
        if (!_statement) _statement.emplace(connection.prepare(insertSql()));
        Statement& statement = **_statement;
        int index = 1;
        Table::visitFields([&](int, auto member, auto) {
            const auto& value = row.*member;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (FieldType<T>::nullable) {
                if (value)
                    FieldCodec<FieldBase<T>>::bind(statement, index, *value);
                else
                    statement.bindNull(index);
            } else {
                FieldCodec<T>::bind(statement, index, value);
            }
            ++index;
        });
        statement.run();
        sqlite3_reset(statement.handle());
    }

    QString keyText(const RowKey& key) const override {
        const auto& columns = Table::schema().columns();
        QStringList parts;
        const std::array<qint64, 2> values{key.first, key.second};
        for (std::size_t k = 0; k < _keyColumns.size() && k < 2; ++k)
            parts << columns[_keyColumns[k]].sqlName + QStringLiteral(" ") + QString::number(values[k]);
        return parts.join(QStringLiteral(", "));
    }

private:
    // Every check of the row; the row as its reader makes it.
    Row checked(const Json& json, std::size_t number) {
        const backup_value_check::RowProblem problem = backup_value_check::check<Table>(json);
        if (!problem.unreadable.isEmpty())
            refuseRow(number, QStringLiteral("no se puede leer: %1.").arg(problem.unreadable));
        if (!problem.refused.isEmpty())
            refuseRow(
                number,
                QStringLiteral("tiene valores no permitidos (%1).").arg(problem.refused.join(QStringLiteral("; "))));
        Row row = read(json, number);
        const std::vector<FieldFailure> failures = Table::validate(row, true);
        if (!failures.empty()) {
            QStringList reasons;
            for (const FieldFailure& failure : failures)
                reasons << failure.field + QStringLiteral(": ") + failure.reason;
            refuseRow(number,
                      QStringLiteral("tiene valores no permitidos (%1).").arg(reasons.join(QStringLiteral("; "))));
        }
        _keys.add(keyOf(row));
        if constexpr (std::is_same_v<Table, UsersTable>)
            if (row.isActive) ++_active;
        return row;
    }

    Row read(const Json& json, std::size_t number) const {
        try {
            return Row::fromJson(json);
        } catch (const std::exception&) {
            // The check above leaves the reader nothing to refuse; its own
            // texts are not for the user.
            refuseRow(number, QStringLiteral("no se puede leer."));
        }
    }

    RowKey keyOf(const Row& row) const {
        std::array<qint64, 2> values{0, 0};
        std::size_t k = 0;
        Table::visitFields([&](int i, auto member, auto) {
            using T = std::remove_cvref_t<decltype(row.*member)>;
            if constexpr (std::is_same_v<T, qint64>)
                if (k < 2 && std::find(_keyColumns.begin(), _keyColumns.end(), i) != _keyColumns.end())
                    values[k++] = row.*member;
        });
        return {values[0], values[1]};
    }

    static std::vector<int> keyColumns() {
        std::vector<int> found;
        const auto& columns = Table::schema().columns();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].spec.primaryKeyPart || columns[i].spec.autoIncrement) found.push_back(int(i));
        return found;
    }

    static QString insertSql() {
        QStringList names;
        QStringList places;
        for (const ColumnDef& column : Table::schema().columns()) {
            names << quoted(column.sqlName);
            places << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO ") + quoted(Table::schema().name()) + QStringLiteral(" (") +
               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + places.join(QStringLiteral(", ")) +
               u')';
    }

    std::vector<int> _keyColumns;
    std::optional<SqliteConnection::Lease> _statement;
};

struct RestoredTable {
    const char* key;
    int deleteStep;
    std::unique_ptr<TableRows> (*make)(QString key);
};

template <class Table>
std::unique_ptr<TableRows> rowsOf(QString key) {
    return std::make_unique<TypedRows<Table>>(std::move(key));
}

// In the order in which the tables are filled: the referenced ones first.
const std::vector<RestoredTable>& restoredTables() {
    static const std::vector<RestoredTable> tables = {
        {"permissions", 24, &rowsOf<PermissionsTable>},
        {"roles", 23, &rowsOf<RolesTable>},
        {"users", 22, &rowsOf<UsersTable>},
        {"user_roles", 1, &rowsOf<UserRolesTable>},
        {"role_permissions", 2, &rowsOf<RolePermissionsTable>},
        {"user_permissions", 3, &rowsOf<UserPermissionsTable>},
        {"categories", 18, &rowsOf<CategoriesTable>},
        {"payment_methods", 19, &rowsOf<PaymentMethodsTable>},
        {"customers", 17, &rowsOf<CustomersTable>},
        {"products", 16, &rowsOf<ProductsTable>},
        {"fiscal_closures", 15, &rowsOf<FiscalClosuresTable>},
        {"work_shifts", 13, &rowsOf<WorkShiftsTable>},
        {"invoices", 14, &rowsOf<InvoicesTable>},
        {"invoice_items", 8, &rowsOf<InvoiceItemsTable>},
        {"payments", 9, &rowsOf<PaymentsTable>},
        {"cash_movements", 10, &rowsOf<CashMovementsTable>},
        {"accumulated_invoices", 11, &rowsOf<AccumulatedInvoicesTable>},
        {"fiscal_closure_details", 12, &rowsOf<FiscalClosureDetailsTable>},
        {"work_shift_details", 6, &rowsOf<WorkShiftDetailsTable>},
        {"credit_payments", 5, &rowsOf<CreditPaymentsTable>},
        {"stock_movements", 7, &rowsOf<StockMovementsTable>},
        {"employees", 21, &rowsOf<EmployeesTable>},
        {"payroll_periods", 20, &rowsOf<PayrollPeriodsTable>},
        {"employee_movements", 4, &rowsOf<EmployeeMovementsTable>},
        {"billing_settings", 25, &rowsOf<BillingSettingsTable>},
        {"closing_settings", 26, &rowsOf<ClosingSettingsTable>},
        {"general_settings", 27, &rowsOf<GeneralSettingsTable>},
    };
    return tables;
}

// The 27 tables of the file, each with its rows' reader and writer.
class Tables {
public:
    Tables() {
        for (const RestoredTable& table : restoredTables()) _all.push_back(table.make(QString::fromLatin1(table.key)));
    }
    TableRows* find(const std::string& key) const {
        for (const auto& rows : _all)
            if (rows->key() == QLatin1String(key.data(), qsizetype(key.size()))) return rows.get();
        return nullptr;
    }
    const std::vector<std::unique_ptr<TableRows>>& all() const { return _all; }

private:
    std::vector<std::unique_ptr<TableRows>> _all;
};

// The check alone and the restore walk the file alike; only what happens to
// a row differs.
class PassVisitor final : public backup_file::RowVisitor {
public:
    enum class Pass { check, restore };

    PassVisitor(Tables& tables, Pass pass, SqliteConnection* connection = nullptr)
        : _tables(tables), _pass(pass), _connection(connection) {}

    // The stage of the table being read; the last one's between tables.
    Stage stage() const { return _stage; }

    bool beginTable(const std::string& key) override {
        _current = _tables.find(key);
        if (_current) {
            _current->markPresent();
            _stage = _current->stage();
        }
        return _current != nullptr;
    }
    void schemaVersion(std::int64_t version) override { _schemaVersion = version; }
    std::optional<std::int64_t> writtenBySchema() const { return _schemaVersion; }
    void nullTable() override {}
    void row(Json& row, std::size_t number) override {
        if (_pass == Pass::check)
            _current->check(row, number);
        else
            _current->restore(*_connection, row, number);
    }
    void endTable() override {
        _current->finishCheck();
        if (_pass == Pass::restore) _current->endInserts();
        _current = nullptr;
    }

private:
    Tables& _tables;
    Pass _pass;
    SqliteConnection* _connection;
    TableRows* _current = nullptr;
    Stage _stage = Stage::inventory;
    std::optional<std::int64_t> _schemaVersion;
};

// The schema version from which each table is in every backup; the others
// are in all of them. A file of an older program lacks the tables that came
// later; one of the current schema, or of none named, lacks nothing: a table
// missing there was lost, and restoring would empty it.
int firstSchemaWith(const QString& key) {
    static const std::pair<const char*, int> kAdded[] = {
        {"employees", 43},          {"payroll_periods", 43}, {"employee_movements", 43}, {"work_shifts", 49},
        {"work_shift_details", 50}, {"credit_payments", 54}, {"stock_movements", 57},    {"accumulated_invoices", 73},
    };
    for (const auto& [table, version] : kAdded)
        if (key == QLatin1String(table)) return version;
    return 0;
}

void refuseMissingTables(const Tables& tables, std::optional<std::int64_t> writtenBySchema) {
    // Nothing older than the first upgradeable schema was ever written.
    const std::int64_t schema = std::clamp<std::int64_t>(writtenBySchema.value_or(backup_document::kSchemaVersion), 36,
                                                         backup_document::kSchemaVersion);
    QStringList missing;
    for (const auto& rows : tables.all())
        if (!rows->present() && firstSchemaWith(rows->key()) <= schema) missing << quotedKey(rows->key());
    if (missing.isEmpty()) return;
    throw BackupFileError(kPrefix + (missing.size() == 1 ? QStringLiteral("le falta la tabla %1.")
                                                         : QStringLiteral("le faltan las tablas %1."))
                                        .arg(missing.join(QStringLiteral(", "))));
}

// Without an active account nobody could enter the restored program; with
// two rows in a settings table it could not read its settings; without its
// general settings row it would take the shop for a new one and run the
// first setup over the restored data. The invoice and closing settings rows
// are made with their defaults when first read, so a file may lack them (a
// shop that never opened those pages exports them empty).
void refuseLockOut(const Tables& tables) {
    const TableRows* users = tables.find("users");
    if (users->activeRows() == 0)
        throw BackupFileError(kPrefix +
                              QStringLiteral("no tiene ningún usuario activo y nadie podría entrar al sistema."));
    for (const char* key : {"billing_settings", "closing_settings", "general_settings"}) {
        const TableRows* settings = tables.find(key);
        const bool required = std::string_view(key) == "general_settings";
        if (settings->rows() > 1 || (required && settings->rows() == 0))
            throw BackupFileError(kPrefix + QStringLiteral("%1 debe tener exactamente una fila y tiene %2.")
                                                .arg(quotedKey(QLatin1String(key)))
                                                .arg(settings->rows()));
    }
}

// The device's bytes from `start` to its end.
std::int64_t bytesFrom(QIODevice& file, qint64 start) { return std::max<qint64>(file.size() - start, 0); }

RowCounts countsOf(const Tables& tables) {
    RowCounts counts;
    for (const auto& rows : tables.all()) counts[rows->key()] = rows->rows();
    return counts;
}

// What only the whole file tells: a table it lacks, a lock-out.
void refuseIncomplete(const Tables& tables, const PassVisitor& visitor) {
    refuseMissingTables(tables, visitor.writtenBySchema());
    refuseLockOut(tables);
}

// Every reference of the whole database, the tables outside the backup too.
void refuseDanglingReferences(SqliteConnection& connection) {
    std::set<QString> broken;
    connection.query(QStringLiteral("PRAGMA foreign_key_check"), {}, [&](const ResultRow& row) {
        const Statement& statement = row.statement();
        broken.insert(statement.textAt(0) + QStringLiteral(" → ") + statement.textAt(2));
    });
    if (broken.empty()) return;
    QStringList pairs(broken.begin(), broken.end());
    throw BackupFileError(
        kPrefix +
        QStringLiteral("deja referencias a filas que no existen (%1).").arg(pairs.join(QStringLiteral(", "))));
}

// Foreign keys off on this connection for the guard's life: the tables are
// emptied and filled in an order of their own, and the five tables outside
// the backup must not lose rows to a cascade.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(SqliteConnection& connection) : _connection(connection) {
        _connection.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~ForeignKeysOff() {
        try {
            _connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        } catch (...) {  // outside a transaction this cannot fail; nothing to add to the error in flight
        }
    }
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
    SqliteConnection& _connection;
};

// The bytes as a device, unread and uncopied.
class HeldBytes {
public:
    explicit HeldBytes(std::string_view bytes)
        : _bytes(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))) {
        _device.setBuffer(&_bytes);
        _device.open(QIODevice::ReadOnly);
    }
    QIODevice& device() { return _device; }

private:
    QByteArray _bytes;
    QBuffer _device;
};

}  // namespace

RowCounts check(QIODevice& file, std::size_t chunkBytes) {
    Tables tables;
    PassVisitor checking(tables, PassVisitor::Pass::check);
    backup_file::scan(file, checking, {}, chunkBytes);
    refuseIncomplete(tables, checking);
    return countsOf(tables);
}

RowCounts check(std::string_view bytes) {
    HeldBytes held(bytes);
    return check(held.device());
}

void restore(SqliteConnection& connection, std::string_view bytes) {
    HeldBytes held(bytes);
    restore(connection, held.device());
}

void restore(SqliteConnection& connection, QIODevice& file, RestoreProgress* progress, std::size_t chunkBytes) {
    if (connection.inTransaction()) throw std::logic_error("a restore needs a connection of its own");
    Tables tables;
    const std::int64_t total = bytesFrom(file, file.pos());

    std::vector<const RestoredTable*> emptying;
    for (const RestoredTable& table : restoredTables()) emptying.push_back(&table);
    std::sort(emptying.begin(), emptying.end(),
              [](const RestoredTable* a, const RestoredTable* b) { return a->deleteStep < b->deleteStep; });

    ForeignKeysOff foreignKeysOff(connection);
    connection.transaction([&] {
        TableSet touched;
        for (const RestoredTable* table : emptying) {
            const QString name = tables.find(table->key)->table();
            connection.execute(QStringLiteral("DELETE FROM ") + quoted(name));
            touched.insert(name);
            if (progress) progress->emptied(int(touched.size()), int(emptying.size()));
        }
        PassVisitor restoring(tables, PassVisitor::Pass::restore, &connection);
        const backup_file::BytesRead read = [&](std::int64_t done) {
            if (progress) progress->inserted(restoring.stage(), done, total);
        };
        backup_file::scan(file, restoring, read, chunkBytes);
        refuseIncomplete(tables, restoring);
        if (progress) progress->finishing();
        refuseDanglingReferences(connection);
        connection.notifyChanged(touched);
    });
    if (progress) progress->finished();
}

void restoreFile(SqliteConnection& connection, const QString& path, RestoreProgress* progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se pudo leer el archivo de respaldo %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    restore(connection, file, progress);
}

void refuseDatabaseFile(const QString& chosen, const QString& databasePath) {
    if (const std::optional<QString> own = DatabaseFiles::sameAs(chosen, databasePath))
        throw BackupFileError(kPrefix +
                              QStringLiteral("es la base de datos del programa (%1), no un respaldo.").arg(*own));
}

}  // namespace backup_restore
