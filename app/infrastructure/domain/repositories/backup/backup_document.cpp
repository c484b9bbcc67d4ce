#include "infrastructure/domain/repositories/backup/backup_document.h"

#include "infrastructure/database/tables/all_tables.h"

#include <QIODevice>
#include <functional>
#include <stdexcept>
#include <string>

namespace backup_document {
namespace {

using RowSink = std::function<void(const Json&)>;

// A plain read of the whole table, in the database's own order.
template <class Table>
void eachRow(SqliteConnection& connection, const RowSink& sink) {
    const QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(Table::schema().name());
    const std::vector<int>* positions = nullptr;
    connection.query(sql, {}, [&](const ResultRow& result) {
        if (!positions) positions = &result.positionsOf(Table::schema(), {});
        sink(readRowAt<Table>(result.statement(), *positions).toJson());
    });
}

struct BackedUpTable {
    QString key;
    void (*rows)(SqliteConnection&, const RowSink&);
};

const std::vector<BackedUpTable>& backedUpTables() {
    static const std::vector<BackedUpTable> tables = {
        {QStringLiteral("categories"), &eachRow<CategoriesTable>},
        {QStringLiteral("products"), &eachRow<ProductsTable>},
        {QStringLiteral("customers"), &eachRow<CustomersTable>},
        {QStringLiteral("stock_movements"), &eachRow<StockMovementsTable>},
        {QStringLiteral("payment_methods"), &eachRow<PaymentMethodsTable>},
        {QStringLiteral("invoices"), &eachRow<InvoicesTable>},
        {QStringLiteral("invoice_items"), &eachRow<InvoiceItemsTable>},
        {QStringLiteral("payments"), &eachRow<PaymentsTable>},
        {QStringLiteral("credit_payments"), &eachRow<CreditPaymentsTable>},
        {QStringLiteral("fiscal_closures"), &eachRow<FiscalClosuresTable>},
        {QStringLiteral("fiscal_closure_details"), &eachRow<FiscalClosureDetailsTable>},
        {QStringLiteral("cash_movements"), &eachRow<CashMovementsTable>},
        {QStringLiteral("accumulated_invoices"), &eachRow<AccumulatedInvoicesTable>},
        {QStringLiteral("work_shifts"), &eachRow<WorkShiftsTable>},
        {QStringLiteral("work_shift_details"), &eachRow<WorkShiftDetailsTable>},
        {QStringLiteral("billing_settings"), &eachRow<BillingSettingsTable>},
        {QStringLiteral("closing_settings"), &eachRow<ClosingSettingsTableTable>},
        {QStringLiteral("general_settings"), &eachRow<GeneralSettingsTableTable>},
        {QStringLiteral("users"), &eachRow<UsersTable>},
        {QStringLiteral("roles"), &eachRow<RolesTable>},
        {QStringLiteral("permissions"), &eachRow<PermissionsTable>},
        {QStringLiteral("role_permissions"), &eachRow<RolePermissionsTable>},
        {QStringLiteral("user_roles"), &eachRow<UserRolesTable>},
        {QStringLiteral("user_permissions"), &eachRow<UserPermissionsTable>},
        {QStringLiteral("employees"), &eachRow<EmployeesTable>},
        {QStringLiteral("payroll_periods"), &eachRow<PayrollPeriodsTable>},
        {QStringLiteral("employee_movements"), &eachRow<EmployeeMovementsTable>},
    };
    return tables;
}

// One deferred read transaction: under WAL it holds one snapshot for all the
// reads and keeps no writer waiting.
class ReadSnapshot {
public:
    explicit ReadSnapshot(SqliteConnection& connection) : _connection(connection) {
        if (_connection.inTransaction()) throw std::logic_error("a backup needs a connection of its own");
        _connection.execute(QStringLiteral("BEGIN DEFERRED"));
        // The snapshot starts with the first read, here.
        _connection.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~ReadSnapshot() {
        try {
            _connection.execute(QStringLiteral("ROLLBACK"));
        } catch (...) {  // nothing was written; the end of a read cannot lose data
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    SqliteConnection& _connection;
};

// Collects the text in a buffer and hands it to the device in large pieces.
class StreamOut {
public:
    explicit StreamOut(QIODevice& out)
        : _out(out), _serializer(nlohmann::detail::output_adapter<char, std::string>(_buffer), ' ') {
        _buffer.reserve(kChunk + 64 * 1024);
    }
    void text(const char* literal) { _buffer.append(literal); }
    void text(const std::string& part) { _buffer.append(part); }
    // `value` as dump(2) writes it at `indent` spaces.
    void value(const Json& value, unsigned indent) {
        _serializer.dump(value, true, false, 2, indent);
        if (_buffer.size() >= kChunk) flush();
    }
    void flush() {
        if (_buffer.empty()) return;
        if (_out.write(_buffer.data(), qint64(_buffer.size())) != qint64(_buffer.size()))
            throw std::runtime_error(
                (QStringLiteral("No se pudo escribir el respaldo: ") + _out.errorString()).toStdString());
        _buffer.clear();
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    QIODevice& _out;
    std::string _buffer;
    nlohmann::detail::serializer<Json> _serializer;
};

}  // namespace

const std::vector<QString>& tableKeys() {
    static const std::vector<QString> keys = [] {
        std::vector<QString> all;
        for (const BackedUpTable& table : backedUpTables()) all.push_back(table.key);
        return all;
    }();
    return keys;
}

QString isoTime(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

Json metadata(const QDateTime& generatedAt, const QString& platform) {
    Json meta = Json::object();
    meta["version"] = kFormatVersion;
    meta["schema_version"] = kSchemaVersion;
    meta["generated_at"] = isoTime(generatedAt).toStdString();
    meta["platform"] = platform.toStdString();
    meta["note"] = kNote;
    return meta;
}

Json read(SqliteConnection& connection, const QDateTime& generatedAt, const QString& platform) {
    ReadSnapshot snapshot(connection);
    Json document = Json::object();
    document["metadata"] = metadata(generatedAt, platform);
    Json& data = document["data"] = Json::object();
    for (const BackedUpTable& table : backedUpTables()) {
        Json& rows = data[table.key.toStdString()] = Json::array();
        table.rows(connection, [&rows](const Json& row) { rows.push_back(row); });
    }
    return document;
}

void write(SqliteConnection& connection, QIODevice& out, const QDateTime& generatedAt, const QString& platform) {
    ReadSnapshot snapshot(connection);
    StreamOut stream(out);
    stream.text("{\n  \"metadata\": ");
    stream.value(metadata(generatedAt, platform), 2);
    stream.text(",\n  \"data\": {\n");
    bool firstTable = true;
    for (const BackedUpTable& table : backedUpTables()) {
        stream.text(firstTable ? "    \"" : ",\n    \"");
        firstTable = false;
        stream.text(table.key.toStdString());
        stream.text("\": [");
        bool firstRow = true;
        table.rows(connection, [&](const Json& row) {
            stream.text(firstRow ? "\n      " : ",\n      ");
            firstRow = false;
            stream.value(row, 6);
        });
        stream.text(firstRow ? "]" : "\n    ]");
    }
    stream.text("\n  }\n}");
    stream.flush();
}

QByteArray serialize(const Json& document) {
    const std::string text = document.dump(2, ' ', false);
    return QByteArray(text.data(), qsizetype(text.size()));
}

}  // namespace backup_document
