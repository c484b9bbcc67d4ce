#pragma once
// Reading helpers for the calibration document: a missing member or one of the
// wrong JSON type fails with CalibrationTypeError, a bad date with CalibrationFormatError.

#include "core/app_error.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

class CalibrationTypeError : public AppError {
public:
    using AppError::AppError;
};

class CalibrationFormatError : public AppError {
public:
    using AppError::AppError;
};

namespace calibration_json {

using Json = nlohmann::ordered_json;

// Throws CalibrationTypeError unless `value` is an object.
const Json& object(const Json& value, const char* what);
// Null when the member is missing.
const Json& member(const Json& object, const char* key);

QString requiredString(const Json& object, const char* key);
qint64 requiredInteger(const Json& object, const char* key);
double requiredNumber(const Json& object, const char* key);
std::optional<double> optionalNumber(const Json& object, const char* key);
std::optional<QString> optionalString(const Json& object, const char* key);
bool optionalBool(const Json& object, const char* key, bool fallback);
// Missing or null reads as an empty array.
const Json& optionalArray(const Json& object, const char* key);

Json text(const QString& value);

// A JSON array of `toJson(item)` for each item, in order.
template <class Range, class ToJson>
Json arrayOf(const Range& items, ToJson&& toJson) {
    Json list = Json::array();
    for (const auto& item : items) list.push_back(toJson(item));
    return list;
}
// UTC, milliseconds, microseconds never (our date-times hold none), "Z".
QString isoUtc(const QDateTime& moment);
// Any ISO-8601 date-time; with a zone a UTC instant, without one local time.
QDateTime parseIso(const QString& text);

}  // namespace calibration_json
