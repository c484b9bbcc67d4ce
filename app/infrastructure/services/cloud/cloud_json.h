#pragma once
// JSON as the cloud documents carry it: the report maps and queue entries
// are kept as JSON and written as document values.

#include "platform/cloud_value.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace cloud_json {

using Json = nlohmann::ordered_json;

// Integers stay integers, other numbers become reals; objects become maps.
platform::CloudValue toCloudValue(const Json& value);

inline std::string text(const QString& value) { return value.toStdString(); }
Json optionalText(const std::optional<QString>& value);

// Readers of queue entries; each throws std::invalid_argument naming the
// field when the value is missing or of another kind.
qint64 integerField(const Json& entry, const char* name);
double numberField(const Json& entry, const char* name);
QString textField(const Json& entry, const char* name);
// A text, or none for a missing value or null.
std::optional<QString> optionalTextField(const Json& entry, const char* name);

// ISO-8601 local text, as the queues keep times.
QString isoText(const QDateTime& moment);
// The text of `value` parsed as a date-time; none when it is not one.
std::optional<QDateTime> parseDateTime(const Json& value);

}  // namespace cloud_json
