#pragma once
// Small conversions for the JSON forms of the value types.

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

nlohmann::ordered_json jsonText(const QString& text);
nlohmann::ordered_json jsonText(const std::optional<QString>& text);

// Local date and time without a zone: 2024-01-05T13:45:00.000
nlohmann::ordered_json jsonIsoDateTime(const QDateTime& moment);
nlohmann::ordered_json jsonIsoDateTime(const std::optional<QDateTime>& moment);
