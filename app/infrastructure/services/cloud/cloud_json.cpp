/*
 * Translates JSON into document values and reads typed fields out of queue entries. The required
 * readers share one lookup, which rejects an entry that is no object or lacks the field, and then
 * check the kind themselves. Their errors are std::invalid_argument with a Spanish text.
 * Date-times take the softer way: what cannot be parsed gives none instead of an exception.
 */
#include "infrastructure/services/cloud/cloud_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace cloud_json {

using platform::CloudList;
using platform::CloudMap;
using platform::CloudValue;

Json optionalText(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

// Arrays and objects are converted recursively, element by element. Null, and the kinds without a
// case of their own, end as a null value.
CloudValue toCloudValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean:
            return CloudValue(value.get<bool>());
        case Json::value_t::number_integer:
            return CloudValue(qint64(value.get<std::int64_t>()));
        case Json::value_t::number_unsigned: {
            const std::uint64_t number = value.get<std::uint64_t>();
            // The parser stores non-negative whole numbers as unsigned, so a plain 5 comes through
            // here. Above 9223372036854775807 the number no longer fits qint64 and becomes a real,
            // which may round it, instead of turning negative.
            if (number > std::uint64_t(std::numeric_limits<qint64>::max())) return CloudValue(double(number));
            return CloudValue(qint64(number));
        }
        case Json::value_t::number_float:
            return CloudValue(value.get<double>());
        case Json::value_t::string:
            return CloudValue(QString::fromStdString(value.get<std::string>()));
        case Json::value_t::array: {
            CloudList list;
            list.reserve(value.size());
            for (const Json& element : value) list.push_back(toCloudValue(element));
            return CloudValue(std::move(list));
        }
        case Json::value_t::object: {
            CloudMap map;
            for (const auto& [key, element] : value.items()) map[QString::fromStdString(key)] = toCloudValue(element);
            return CloudValue(std::move(map));
        }
        default:
            return CloudValue(nullptr);
    }
}

namespace {
// The result refers into the entry, so it is valid only while the entry lives unchanged.
const Json& field(const Json& entry, const char* name) {
    if (!entry.is_object()) throw std::invalid_argument("la entrada no es un objeto");
    const auto found = entry.find(name);
    if (found == entry.end()) throw std::invalid_argument(std::string("falta \"") + name + "\"");
    return *found;
}
[[noreturn]] void wrongKind(const char* name, const char* kind) {
    throw std::invalid_argument(std::string("\"") + name + "\" no es " + kind);
}
}  // namespace

qint64 integerField(const Json& entry, const char* name) {
    const Json& value = field(entry, name);
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // A real is accepted when it is whole: 5.0 gives 5, 5.5 is refused. The bound of 9.0e15
        // lies below 2^53 (about 9.007e15), where a double still holds every whole number exactly.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15) return qint64(number);
    }
    wrongKind(name, "un número entero");
}

double numberField(const Json& entry, const char* name) {
    const Json& value = field(entry, name);
    if (!value.is_number()) wrongKind(name, "un número");
    const double number = value.get<double>();
    // A JSON value built in memory can hold NaN or infinity, which still count as numbers, hence
    // the separate check.
    if (!std::isfinite(number)) wrongKind(name, "un número finito");
    return number;
}

QString textField(const Json& entry, const char* name) {
    const Json& value = field(entry, name);
    if (!value.is_string()) wrongKind(name, "un texto");
    return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalTextField(const Json& entry, const char* name) {
    if (!entry.is_object()) throw std::invalid_argument("la entrada no es un objeto");
    const auto found = entry.find(name);
    // The shared lookup would throw for a missing field, which is allowed here; a value of another
    // kind still throws.
    if (found == entry.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) wrongKind(name, "un texto");
    return QString::fromStdString(found->get<std::string>());
}

// The text carries no UTC offset, so it means the same moment only to a reader in the same time
// zone.
QString isoText(const QDateTime& moment) { return moment.toLocalTime().toString(Qt::ISODateWithMs); }

// Text without an offset is read as local time, which matches what isoText writes; blanks around
// it are ignored.
std::optional<QDateTime> parseDateTime(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

}  // namespace cloud_json
