/*
 * Moves a pay period's report between memory and its JSON copy. Writing has two routes that must
 * agree on keys and their order: toJson builds a tree, toSnapshotText writes the text directly.
 * Reading runs from fromSnapshotText through fromJson, which checks the parts on the way down and
 * throws PayrollSnapshotError at the first bad one, so no half-filled report is returned.
 * Employees and movements are variant maps keyed by the same names as the JSON.
 */
#include "domain/models/payroll_report_data.h"

#include <cstdio>
#include <string>

#include <QRegularExpression>
#include <QVariantMap>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

const QString kDefaultBusinessName = QStringLiteral("Tolvano POS");

// No value is written as null and not as "", so the two stay distinct in the copy.
Json textOrNull(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return nullptr;
    return value.toString().toStdString();
}

// A value that can't be converted gives 0 without any error.
double real(const QVariant& value) { return value.toDouble(); }

// The order of the tests matters: is_number also holds for integers, so the integer test must come
// first or 7 would come back as the double 7.0.
QVariant decoded(const Json& value) {
    if (value.is_null()) return QVariant();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return qlonglong(value.get<qint64>());
    if (value.is_number()) return value.get<double>();
    // Arrays and objects are kept as their JSON text.
    return QString::fromStdString(value.dump());
}

// The pointer leads into `object` and is good only while that lives. Null means the key is absent;
// a JSON null gives a real pointer, so callers test for both.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

double realOrZero(const Json& object, const char* key) {
    const Json* value = member(object, key);
    // Absent and null count as 0, but a number written as text, such as "12", is refused below.
    if (!value || value->is_null()) return 0;
    if (!value->is_number()) throw PayrollSnapshotError(std::string("\"") + key + "\" no es un número");
    return value->get<double>();
}

QString textOr(const Json& object, const char* key, const QString& fallback) {
    const Json* value = member(object, key);
    // An empty string is still a string and is returned as it is; the fallback is just for an
    // absent key or null.
    if (!value || value->is_null()) return fallback;
    if (!value->is_string()) throw PayrollSnapshotError(std::string("\"") + key + "\" no es un texto");
    return QString::fromStdString(value->get<std::string>());
}

QDateTime requiredDate(const Json& object, const char* key) {
    const Json* value = member(object, key);
    // A JSON null is not a string, so it is refused like a missing key.
    if (!value || !value->is_string()) throw PayrollSnapshotError(std::string("falta \"") + key + "\"");
    const QDateTime moment = parsePayrollIsoDate(QString::fromStdString(value->get<std::string>()));
    if (!moment.isValid()) throw PayrollSnapshotError(std::string("\"") + key + "\" no es una fecha ISO 8601");
    return moment;
}

QVariantMap readMovement(const Json& movement) {
    if (!movement.is_object()) throw PayrollSnapshotError("un movimiento no es un objeto");
    QVariantMap entry;
    entry.insert(QStringLiteral("date"), requiredDate(movement, "date"));
    // An absent key stays out of the map. Looking it up later gives an empty variant, which the
    // writers turn into null.
    for (const char* key : {"type", "note", "auth"})
        if (const Json* value = member(movement, key)) entry.insert(QString::fromLatin1(key), decoded(*value));
    entry.insert(QStringLiteral("amount"), realOrZero(movement, "amount"));
    const Json* negative = member(movement, "isNegative");
    // Read leniently: absent, null or a number such as 1 gives false and doesn't throw.
    entry.insert(QStringLiteral("isNegative"), negative && negative->is_boolean() && negative->get<bool>());
    return entry;
}

QVariantMap readEmployee(const Json& employee) {
    if (!employee.is_object()) throw PayrollSnapshotError("un empleado no es un objeto");
    QVariantMap entry;
    // Takes over all keys, known or not, which is how `employeeId` gets into the map. The inserts
    // further down then overwrite the entries that need a checked type.
    for (auto it = employee.begin(); it != employee.end(); ++it)
        entry.insert(QString::fromStdString(it.key()), decoded(it.value()));
    for (const char* key : {"baseSalary", "netImpactRaw", "finalPay"})
        entry.insert(QString::fromLatin1(key), realOrZero(employee, key));
    QVariantList movements;
    // Absent or null means no movements and gives an empty list.
    if (const Json* list = member(employee, "movements"); list && !list->is_null()) {
        if (!list->is_array()) throw PayrollSnapshotError("\"movements\" no es una lista");
        for (const Json& movement : *list) movements.push_back(readMovement(movement));
    }
    // Replaces the JSON text that the key loop stored under this same name.
    entry.insert(QStringLiteral("movements"), movements);
    return entry;
}

// Fills from the right, so 7 at width 3 gives "007". Digits beyond the width are lost and the
// buffer holds four, so the value must be non-negative and fit, and the width be at most 4.
void appendDigits(std::string& out, int value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = char('0' + value % 10);
    out.append(digits, std::size_t(width));
}

// "yyyy-MM-ddTHH:mm:ss.zzz" by hand: a period's copy holds thousands of
// dates and Qt's pattern formatter (and even snprintf) is the slow part.
void appendIsoDate(std::string& out, const QDateTime& moment) {
    // Adds nothing for an invalid moment, so the copy holds "" there, which requiredDate refuses
    // on reading.
    if (!moment.isValid()) return;
    const QDate day = moment.date();
    const QTime time = moment.time();
    // A sign or a fifth digit doesn't fit appendDigits, so such years take the slower route.
    if (day.year() < 0 || day.year() > 9999) {
        char text[40];
        const int length =
            std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", day.year(), day.month(), day.day(),
                          time.hour(), time.minute(), time.second(), time.msec());
        out.append(text, std::size_t(length));
        return;
    }
    // Each part carries the mark that follows it, and the zero after the milliseconds means none:
    // 13:05:09 and 7 ms ends in "13:05:09.007".
    const struct {
        int value;
        int width;
        char after;
    } parts[] = {{day.year(), 4, '-'},    {day.month(), 2, '-'},   {day.day(), 2, 'T'},   {time.hour(), 2, ':'},
                 {time.minute(), 2, ':'}, {time.second(), 2, '.'}, {time.msec(), 3, '\0'}};
    for (const auto& part : parts) {
        appendDigits(out, part.value, part.width);
        if (part.after) out += part.after;
    }
}

// Writes the copy's text straight into one string, byte for byte what the
// tree's compact dump gives: a period holds thousands of movements and
// building the ordered tree first cost more than reading them. Scalars go
// through the library's own dump, so numbers and escapes stay as they were.
class SnapshotWriter {
public:
    // Moves the text out, so call it last, once all brackets are closed.
    std::string take() { return std::move(_out); }

    void open(char bracket) {
        _out += bracket;
        _first = true;
    }
    // After an empty list `_first` is still true; without this reset the key following "[]" would
    // get no comma.
    void close(char bracket) {
        _out += bracket;
        _first = false;
    }
    // Keys are the fixed ASCII names of the copy: nothing to escape.
    void key(const char* name) {
        _comma();
        _out += '"';
        _out += name;
        _out += "\":";
    }
    // Call it before each array element. Object members don't need it, as key places the comma
    // itself.
    void item() { _comma(); }

    // The argument converts to a Json value, so its C++ type shapes the text: a double 1500 gives
    // 1500.0, an integer 1500 gives 1500. A NaN or infinite double is dumped as null, which
    // realOrZero reads back as 0.
    void scalar(const Json& value) {
        _first = false;
        _out += value.dump();
    }
    void text(const QString& value) {
        // Plain ASCII needs no escape: most names, types and notes.
        for (const QChar c : value) {
            const char16_t unit = c.unicode();
            // One such character sends the whole value through dump. The scan ends before anything
            // is written, so no partial text is left in front of it.
            if (unit < 0x20 || unit >= 0x80 || unit == u'"' || unit == u'\\') return scalar(value.toStdString());
        }
        _first = false;
        _out += '"';
        // The cast loses nothing, as the scan has shown every unit to be below 0x80.
        for (const QChar c : value) _out += char(c.unicode());
        _out += '"';
    }
    // The test comes before toString, which would turn a missing value into an empty text.
    void textOrNull(const QVariant& value) {
        if (value.isNull() || !value.isValid()) {
            _first = false;
            _out += "null";
        } else {
            text(value.toString());
        }
    }
    // Digits and fixed marks only, so the text needs no escaping.
    void date(const QDateTime& moment) {
        _first = false;
        _out += '"';
        appendIsoDate(_out, moment);
        _out += '"';
    }

private:
    void _comma() {
        if (!_first) _out += ',';
        _first = false;
    }
    std::string _out;
    // True while the bracket opened last is still empty, so that its first key or item gets no
    // comma. One flag is enough for nesting: a bracket that closes is itself an element of the one
    // around it, so close sets false.
    bool _first = true;
};

// Must list the same keys in the same order as writeMovement; a key added to one has to be added
// to the other at the same place.
void writeMovementText(SnapshotWriter& out, const QVariantMap& movement) {
    out.open('{');
    out.key("date");
    out.date(movement.value(QStringLiteral("date")).toDateTime());
    out.key("type");
    out.textOrNull(movement.value(QStringLiteral("type")));
    out.key("note");
    out.textOrNull(movement.value(QStringLiteral("note")));
    out.key("auth");
    out.textOrNull(movement.value(QStringLiteral("auth")));
    out.key("amount");
    out.scalar(real(movement.value(QStringLiteral("amount"))));
    out.key("isNegative");
    out.scalar(movement.value(QStringLiteral("isNegative")).toBool());
    out.close('}');
}

void writeEmployeeText(SnapshotWriter& out, const QVariantMap& employee) {
    out.open('{');
    out.key("name");
    out.textOrNull(employee.value(QStringLiteral("name")));
    out.key("position");
    // A missing position is written as "", unlike a missing name, which becomes null.
    // writeEmployee makes the same difference.
    out.text(employee.value(QStringLiteral("position")).toString());
    out.key("baseSalary");
    out.scalar(real(employee.value(QStringLiteral("baseSalary"))));
    out.key("netImpactRaw");
    out.scalar(real(employee.value(QStringLiteral("netImpactRaw"))));
    out.key("finalPay");
    out.scalar(real(employee.value(QStringLiteral("finalPay"))));
    out.key("movements");
    out.open('[');
    for (const QVariant& movement : employee.value(QStringLiteral("movements")).toList()) {
        out.item();
        writeMovementText(out, movement.toMap());
    }
    out.close(']');
    // Last, so that readers of older snapshots see the keys where they were.
    if (employee.contains(QStringLiteral("employeeId"))) {
        // Left out when the map lacks it, so an employee read from a copy without the key is
        // written back without it and not with 0.
        out.key("employeeId");
        out.scalar(qint64(employee.value(QStringLiteral("employeeId")).toLongLong()));
    }
    out.close('}');
}

// The ordered tree keeps keys as they were first assigned, so the order of these lines is the
// order in the output.
Json writeMovement(const QVariantMap& movement) {
    Json out = Json::object();
    out["date"] = payrollIsoDate(movement.value(QStringLiteral("date")).toDateTime()).toStdString();
    out["type"] = textOrNull(movement.value(QStringLiteral("type")));
    out["note"] = textOrNull(movement.value(QStringLiteral("note")));
    out["auth"] = textOrNull(movement.value(QStringLiteral("auth")));
    out["amount"] = real(movement.value(QStringLiteral("amount")));
    out["isNegative"] = movement.value(QStringLiteral("isNegative")).toBool();
    return out;
}

Json writeEmployee(const QVariantMap& employee) {
    Json out = Json::object();
    out["name"] = textOrNull(employee.value(QStringLiteral("name")));
    out["position"] = employee.value(QStringLiteral("position")).toString().toStdString();
    out["baseSalary"] = real(employee.value(QStringLiteral("baseSalary")));
    out["netImpactRaw"] = real(employee.value(QStringLiteral("netImpactRaw")));
    out["finalPay"] = real(employee.value(QStringLiteral("finalPay")));
    Json movements = Json::array();
    for (const QVariant& movement : employee.value(QStringLiteral("movements")).toList())
        movements.push_back(writeMovement(movement.toMap()));
    out["movements"] = std::move(movements);
    // Last, so that readers of older snapshots see the keys where they were.
    if (employee.contains(QStringLiteral("employeeId")))
        out["employeeId"] = employee.value(QStringLiteral("employeeId")).toLongLong();
    return out;
}

}  // namespace

// Writes the date and clock time the moment holds, without converting them or noting a zone.
QString payrollIsoDate(const QDateTime& moment) {
    std::string text;
    appendIsoDate(text, moment);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QDateTime parsePayrollIsoDate(const QString& text) {
    // Seconds and fraction may be missing, and a zone suffix such as "Z" makes the text fail.
    // Static, so the pattern is built once.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,9}))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return {};
    // Padded with zeros and then cut to three digits: "5" gives 500, "07" gives 70, and "123456"
    // gives 123, cut and not rounded.
    const int millis = match.captured(7).isEmpty() ? 0 : (match.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // With no seconds in the text the capture is empty and converts to 0, so "13:45" reads as
    // 13:45:00.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), millis);
    // The pattern checks digits, not the calendar: "2024-02-30" gets this far and is turned away
    // here.
    if (!day.isValid() || !time.isValid()) return {};
    return QDateTime(day, time);
}

Json PayrollReportData::toJson() const {
    Json out = Json::object();
    out["v"] = 1;
    out["periodId"] = periodId;
    out["startDate"] = payrollIsoDate(startDate).toStdString();
    out["endDate"] = payrollIsoDate(endDate).toStdString();
    out["totalPayroll"] = totalPayroll;
    out["businessName"] = businessName.toStdString();
    out["address"] = address.toStdString();
    out["phone"] = phone.toStdString();
    Json list = Json::array();
    for (const QVariant& employee : employees) list.push_back(writeEmployee(employee.toMap()));
    out["employees"] = std::move(list);
    return out;
}

// The period id, both dates and the employee list are required; the total and the three texts fall
// back to defaults.
PayrollReportData PayrollReportData::fromJson(const Json& snapshot) {
    if (!snapshot.is_object()) throw PayrollSnapshotError("la copia no es un objeto JSON");
    PayrollReportData data;
    const Json* id = member(snapshot, "periodId");
    // The number must be stored as an integer: both 3.0 and "3" are refused.
    if (!id || !id->is_number_integer()) throw PayrollSnapshotError("falta \"periodId\"");
    data.periodId = id->get<qint64>();
    data.startDate = requiredDate(snapshot, "startDate");
    data.endDate = requiredDate(snapshot, "endDate");
    data.totalPayroll = realOrZero(snapshot, "totalPayroll");
    data.businessName = textOr(snapshot, "businessName", kDefaultBusinessName);
    data.address = textOr(snapshot, "address", QString());
    data.phone = textOr(snapshot, "phone", QString());
    const Json* list = member(snapshot, "employees");
    // An empty array is accepted as a period without employees; an absent or null list is not.
    if (!list || !list->is_array()) throw PayrollSnapshotError("falta \"employees\"");
    for (const Json& employee : *list) data.employees.push_back(readEmployee(employee));
    return data;
}

// Follows toJson key by key. A change to the keys here, or in writeEmployeeText, has to be made in
// the tree version too.
QString PayrollReportData::toSnapshotText() const {
    SnapshotWriter out;
    out.open('{');
    out.key("v");
    out.scalar(1);
    out.key("periodId");
    out.scalar(periodId);
    out.key("startDate");
    out.date(startDate);
    out.key("endDate");
    out.date(endDate);
    out.key("totalPayroll");
    out.scalar(totalPayroll);
    out.key("businessName");
    out.text(businessName);
    out.key("address");
    out.text(address);
    out.key("phone");
    out.text(phone);
    out.key("employees");
    out.open('[');
    for (const QVariant& employee : employees) {
        out.item();
        writeEmployeeText(out, employee.toMap());
    }
    out.close(']');
    out.close('}');
    return QString::fromStdString(out.take());
}

PayrollReportData PayrollReportData::fromSnapshotText(const QString& text) {
    const std::string bytes = text.toStdString();
    // With exceptions off, bad text comes back as a discarded value, so callers get the same
    // PayrollSnapshotError as for a wrong structure and not the library's own parse error.
    const Json decodedSnapshot = Json::parse(bytes, nullptr, false);
    if (decodedSnapshot.is_discarded()) throw PayrollSnapshotError("la copia no es JSON válido");
    return fromJson(decodedSnapshot);
}
