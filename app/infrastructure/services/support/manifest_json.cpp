/*
 * Reads single members of a JSON object for the manifest and server-answer decoders. An absent
 * member gives an empty result or false, and a wrong type throws with the member's name in the
 * text.
 */
#include "infrastructure/services/support/manifest_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace manifest_json {

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> textOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" no es un texto");
    return QString::fromStdString(value->get<std::string>());
}

// An explicit null counts as false here, while textOf() and integerOf() reject it as a wrong type.
bool isTrue(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return false;
    if (!value->is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" no es un booleano");
    return value->get<bool>();
}

std::optional<qint64> integerOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" no es un número");
    // An unsigned value above the qint64 maximum is cut to that maximum, since a plain cast would
    // turn it negative.
    if (value->is_number_integer())
        return value->is_number_unsigned() ? static_cast<qint64>(std::min<std::uint64_t>(
                                                 value->get<std::uint64_t>(), std::numeric_limits<qint64>::max()))
                                           : value->get<qint64>();
    // The range is checked before the cast because converting an out-of-range double is undefined.
    // 2.9 becomes 2 and -2.9 becomes -2.
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::abs(number) > 9.0e18)
        throw std::invalid_argument(std::string("\"") + key + "\" está fuera de rango");
    return static_cast<qint64>(std::trunc(number));
}

}  // namespace manifest_json
