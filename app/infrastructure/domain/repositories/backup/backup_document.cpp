/*
 * Produces the backup in two ways from one table list: read builds a JSON tree, while write
 * streams the same text to a device. Both open a ReadSnapshot first, so all tables are seen at one
 * moment. When streaming, writeRows takes each column value from the SQLite statement and appends
 * its text to StreamOut, whose buffer is passed on in pieces between rows. The layout is spelled
 * out by hand in write and writeRows, so it must stay in step with what serialize gives for the
 * tree.
 */
#include "infrastructure/domain/repositories/backup/backup_document.h"

#include "core/format/date_patterns.h"
#include "infrastructure/database/tables/all_tables.h"

#include <QIODevice>
#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace backup_document {
namespace {

using RowSink = std::function<void(const Json&)>;

// A plain read of the whole table, in the database's own order.
template <class Table>
void eachRow(SqliteConnection& connection, const RowSink& sink) {
    const QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(Table::schema().name());
    // Column positions need a result to be resolved against, so they are looked up on the first
    // row and reused for the rest. An empty table never looks them up.
    const std::vector<int>* positions = nullptr;
    connection.query(sql, {}, [&](const ResultRow& result) {
        if (!positions) positions = &result.positionsOf(Table::schema(), {});
        sink(readRowAt<Table>(result.statement(), *positions).toJson());
    });
}

// Collects the text in a buffer and hands it to the device in large pieces.
class StreamOut {
public:
    explicit StreamOut(QIODevice& out)
        : _out(out), _serializer(nlohmann::detail::output_adapter<char, std::string>(_buffer), ' ') {
        // The size is checked only between rows, so the buffer can pass kChunk by the row in hand.
        // The extra 64 KiB lets usual rows fit without a reallocation; a longer one just makes the
        // string grow.
        _buffer.reserve(kChunk + 64 * 1024);
    }
    void text(const char* literal) { _buffer.append(literal); }
    void text(const std::string& part) { _buffer.append(part); }
    // The longest qint64, the minimum with its sign, takes 20 characters, so 24 are enough and the
    // conversion cannot fail.
    void integer(qint64 number) {
        char digits[24];
        _buffer.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    // `value` as dump(2) writes it at `indent` spaces.
    void value(const Json& value, unsigned indent) { _serializer.dump(value, true, false, 2, indent); }
    // `text` as a JSON string, escaped as the serializer escapes; false, with
    // nothing written, for bytes the text form would change: not well-formed
    // UTF-8, or a leading byte order mark.
    bool utf8String(const unsigned char* text, int length);
    void flushIfFull() {
        if (_buffer.size() >= kChunk) flush();
    }
    // A short write counts as a failure. Nothing flushes on destruction, so the owner must call
    // this once more after the last text.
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
    // Writes into _buffer, so it must stay declared after it. It is an internal class of
    // nlohmann::json, whose interface may change when the library is upgraded.
    nlohmann::detail::serializer<Json> _serializer;
};

// The length of the well-formed UTF-8 sequence at `text`, 0 if there is none.
int sequenceLength(const unsigned char* text, int left) {
    const unsigned char lead = text[0];
    int length = 0;
    // Some lead bytes narrow this range. E0 80 80 is refused because 80 lies below A0, and ED A0
    // 80 because A0 lies above 9F.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        // Bytes 80 to C1 and F5 to FF cannot begin a sequence.
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end of the text is refused without
    // reading past it.
    if (left < length || text[1] < low || text[1] > high) return 0;
    for (int i = 2; i < length; ++i)
        if (text[i] < 0x80 || text[i] > 0xBF) return 0;
    return length;
}

bool StreamOut::utf8String(const unsigned char* text, int length) {
    // The text form drops a leading byte order mark; so must the file.
    if (length >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) return false;
    // The whole text is checked before the opening quote is appended, since a false result
    // promises an untouched buffer.
    for (int i = 0; i < length;) {
        const int step = sequenceLength(text + i, length - i);
        if (step == 0) return false;
        i += step;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    _buffer += '"';
    // Bytes that need no escape are copied in runs, not one by one. For a"b the loop copies a,
    // adds the escaped quote and moves plain to 2; the b is copied after the loop.
    int plain = 0;  // the start of the run not yet copied
    for (int i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        _buffer.append(reinterpret_cast<const char*>(text + plain), std::size_t(i - plain));
        plain = i + 1;
        switch (c) {
            case '"':
                _buffer.append("\\\"");
                break;
            case '\\':
                _buffer.append("\\\\");
                break;
            case '\b':
                _buffer.append("\\b");
                break;
            case '\t':
                _buffer.append("\\t");
                break;
            case '\n':
                _buffer.append("\\n");
                break;
            case '\f':
                _buffer.append("\\f");
                break;
            case '\r':
                _buffer.append("\\r");
                break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                _buffer.append(escaped, sizeof escaped);
            }
        }
    }
    _buffer.append(reinterpret_cast<const char*>(text + plain), std::size_t(length - plain));
    _buffer += '"';
    return true;
}

// Seconds whose milliseconds are far inside what a date holds.
constexpr qint64 kPlainSeconds = 100'000'000'000'000;

// One column's value straight from the statement, in the bytes the row's JSON
// form gives; what that form would change (text that is not UTF-8, a moment
// past any calendar) goes through it.
template <class T>
void writeValue(StreamOut& out, sqlite3_value* value, const QString& column) {
    if constexpr (std::is_same_v<T, qint64>) {
        out.integer(sqlite3_value_int64(value));
    } else if constexpr (std::is_same_v<T, double>) {
        // Goes through the serializer so that the digits are the same as in a dump of the tree.
        out.value(Json(sqlite3_value_double(value)), 0);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.text(sqlite3_value_int64(value) != 0 ? "true" : "false");
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        const qint64 seconds = sqlite3_value_int64(value);
        // Dates are stored in seconds and written in milliseconds: 1741388742 becomes
        // 1741388742000. Within the limit the product stays below 10^17, so it cannot overflow a
        // qint64.
        if (seconds > -kPlainSeconds && seconds < kPlainSeconds)
            out.integer(seconds * 1000);
        else
            out.value(FieldCodec<T>::toJson(FieldCodec<T>::read(value, column)), 0);
    } else if constexpr (std::is_enum_v<T>) {
        out.integer(qint64(FieldCodec<T>::read(value, column)));
    } else {
        static_assert(std::is_same_v<T, QString>, "a value kind without a backup form");
        // The text must be fetched before its byte count: this call may convert the value, and the
        // count then belongs to the UTF-8 form.
        const unsigned char* text = sqlite3_value_text(value);
        if (!text) {
            out.text("\"\"");
        } else if (!out.utf8String(text, sqlite3_value_bytes(value))) {
            out.value(FieldCodec<T>::toJson(FieldCodec<T>::read(value, column)), 0);
        }
    }
}

// Every row of the table written as dump(2) writes the row's JSON form at six
// spaces, without building it: no row, string or tree per row.
template <class Table>
bool writeRows(SqliteConnection& connection, StreamOut& out) {
    using Row = typename Table::Row;
    const TableSchema& schema = Table::schema();
    // Built once per table type, with the line break, eight spaces, quotes and colon already in
    // place. Field names are not escaped, so they must contain nothing that JSON would escape.
    static const std::vector<std::string> keys = [&schema] {
        std::vector<std::string> all;
        for (const ColumnDef& column : schema.columns())
            all.push_back("\n        \"" + column.fieldName.toStdString() + "\": ");
        return all;
    }();
    const QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(schema.name());
    const std::vector<int>* positions = nullptr;
    bool first = true;
    connection.query(sql, {}, [&](const ResultRow& result) {
        if (!positions) positions = &result.positionsOf(schema, {});
        out.text(first ? "\n      {" : ",\n      {");
        first = false;
        // The index i picks the key, the position and the column alike, so visitFields must go
        // through the fields in the order of the schema's columns.
        Table::visitFields([&](int i, auto rowMember, auto) {
            using T = std::remove_cvref_t<decltype(std::declval<Row&>().*rowMember)>;
            if (i > 0) out.text(",");
            out.text(keys[std::size_t(i)]);
            const int position = (*positions)[std::size_t(i)];
            // A negative position means that the result lacks the column. It is treated like NULL:
            // a nullable field gives null and any other stops the backup with RowReadError.
            sqlite3_value* value = position < 0 ? nullptr : result.statement().valueHandle(position);
            const bool missing = !value || sqlite3_value_type(value) == SQLITE_NULL;
            const QString& column = schema.columns()[std::size_t(i)].sqlName;
            if constexpr (FieldType<T>::nullable) {
                if (missing)
                    out.text("null");
                else
                    writeValue<FieldBase<T>>(out, value, column);
            } else {
                if (missing)
                    throw RowReadError(
                        QStringLiteral("Missing value for non-nullable column %1.%2").arg(schema.name(), column));
                writeValue<T>(out, value, column);
            }
        });
        out.text("\n      }");
        out.flushIfFull();
    });
    // Tells write whether any row came, which decides how the array is closed.
    return !first;
}

// Joins a table's name in the file to its two readers, one for the tree and one for the stream;
// both must give the same content.
struct BackedUpTable {
    QString key;
    void (*rows)(SqliteConnection&, const RowSink&);
    bool (*write)(SqliteConnection&, StreamOut&);
};

// The order here is the order in the file. tableKeys, read and write all go through this list, so
// an entry added here reaches all three.
const std::vector<BackedUpTable>& backedUpTables() {
    static const std::vector<BackedUpTable> tables = {
        {QStringLiteral("categories"), &eachRow<CategoriesTable>, &writeRows<CategoriesTable>},
        {QStringLiteral("products"), &eachRow<ProductsTable>, &writeRows<ProductsTable>},
        {QStringLiteral("customers"), &eachRow<CustomersTable>, &writeRows<CustomersTable>},
        {QStringLiteral("stock_movements"), &eachRow<StockMovementsTable>, &writeRows<StockMovementsTable>},
        {QStringLiteral("payment_methods"), &eachRow<PaymentMethodsTable>, &writeRows<PaymentMethodsTable>},
        {QStringLiteral("invoices"), &eachRow<InvoicesTable>, &writeRows<InvoicesTable>},
        {QStringLiteral("invoice_items"), &eachRow<InvoiceItemsTable>, &writeRows<InvoiceItemsTable>},
        {QStringLiteral("payments"), &eachRow<PaymentsTable>, &writeRows<PaymentsTable>},
        {QStringLiteral("credit_payments"), &eachRow<CreditPaymentsTable>, &writeRows<CreditPaymentsTable>},
        {QStringLiteral("fiscal_closures"), &eachRow<FiscalClosuresTable>, &writeRows<FiscalClosuresTable>},
        {QStringLiteral("fiscal_closure_details"), &eachRow<FiscalClosureDetailsTable>,
         &writeRows<FiscalClosureDetailsTable>},
        {QStringLiteral("cash_movements"), &eachRow<CashMovementsTable>, &writeRows<CashMovementsTable>},
        {QStringLiteral("accumulated_invoices"), &eachRow<AccumulatedInvoicesTable>,
         &writeRows<AccumulatedInvoicesTable>},
        {QStringLiteral("work_shifts"), &eachRow<WorkShiftsTable>, &writeRows<WorkShiftsTable>},
        {QStringLiteral("work_shift_details"), &eachRow<WorkShiftDetailsTable>, &writeRows<WorkShiftDetailsTable>},
        {QStringLiteral("billing_settings"), &eachRow<BillingSettingsTable>, &writeRows<BillingSettingsTable>},
        {QStringLiteral("closing_settings"), &eachRow<ClosingSettingsTable>, &writeRows<ClosingSettingsTable>},
        {QStringLiteral("general_settings"), &eachRow<GeneralSettingsTable>, &writeRows<GeneralSettingsTable>},
        {QStringLiteral("users"), &eachRow<UsersTable>, &writeRows<UsersTable>},
        {QStringLiteral("roles"), &eachRow<RolesTable>, &writeRows<RolesTable>},
        {QStringLiteral("permissions"), &eachRow<PermissionsTable>, &writeRows<PermissionsTable>},
        {QStringLiteral("role_permissions"), &eachRow<RolePermissionsTable>, &writeRows<RolePermissionsTable>},
        {QStringLiteral("user_roles"), &eachRow<UserRolesTable>, &writeRows<UserRolesTable>},
        {QStringLiteral("user_permissions"), &eachRow<UserPermissionsTable>, &writeRows<UserPermissionsTable>},
        {QStringLiteral("employees"), &eachRow<EmployeesTable>, &writeRows<EmployeesTable>},
        {QStringLiteral("payroll_periods"), &eachRow<PayrollPeriodsTable>, &writeRows<PayrollPeriodsTable>},
        {QStringLiteral("employee_movements"), &eachRow<EmployeeMovementsTable>, &writeRows<EmployeeMovementsTable>},
    };
    return tables;
}

// One deferred read transaction: under WAL it holds one snapshot for all the
// reads and keeps no writer waiting.
class ReadSnapshot {
public:
    explicit ReadSnapshot(SqliteConnection& connection) : _connection(connection) {
        // SQLite does not nest BEGIN, and the rollback at the end would undo the caller's own
        // work. Throwing from the constructor keeps the destructor, and so that rollback, from
        // running.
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

}  // namespace

const std::vector<QString>& tableKeys() {
    static const std::vector<QString> keys = [] {
        std::vector<QString> all;
        for (const BackedUpTable& table : backedUpTables()) all.push_back(table.key);
        return all;
    }();
    return keys;
}

QString isoTime(const QDateTime& moment) { return moment.toLocalTime().toString(DatePatterns::kIsoLocal); }

Json metadata(const QDateTime& generatedAt, const QString& platform) {
    // Json keeps insertion order, so these assignments fix the order of the members in the file.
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
    // Metadata is added before this reference is taken: an ordered object stores its members in a
    // vector, and a later insertion into document could move data. For the same reason rows is
    // used only until the next table is added.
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
    // An indent of 2 puts the members at four spaces and the closing brace at two, as they would
    // be inside the whole document.
    stream.value(metadata(generatedAt, platform), 2);
    stream.text(",\n  \"data\": {\n");
    bool firstTable = true;
    for (const BackedUpTable& table : backedUpTables()) {
        stream.text(firstTable ? "    \"" : ",\n    \"");
        firstTable = false;
        stream.text(table.key.toStdString());
        stream.text("\": [");
        // The rows are appended while the argument is evaluated, before the closing text. A table
        // with rows ends with a bracket on its own line; an empty one becomes [] on the key's
        // line, as in a dump.
        stream.text(table.write(connection, stream) ? "\n    ]" : "]");
    }
    stream.text("\n  }\n}");
    // Sends what is left since the last full piece; a small backup reaches the device only here.
    stream.flush();
}

QByteArray serialize(const Json& document) {
    // Non-ASCII characters stay as UTF-8 because the last argument is false. Text that is not
    // valid UTF-8 makes dump throw.
    const std::string text = document.dump(2, ' ', false);
    return QByteArray(text.data(), qsizetype(text.size()));
}

}  // namespace backup_document
