#pragma once
// Small conversions for the JSON forms of the value types.

#include "core/format/locale_format.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

inline nlohmann::ordered_json jsonText(const QString& text) { return text.toStdString(); }

inline nlohmann::ordered_json jsonText(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

// Local date and time without a zone: 2024-01-05T13:45:00.000
inline nlohmann::ordered_json jsonIsoDateTime(const QDateTime& moment) {
    return LocaleFormat::isoText(moment.toLocalTime()).toStdString();
}

inline nlohmann::ordered_json jsonIsoDateTime(const std::optional<QDateTime>& moment) {
    return moment ? jsonIsoDateTime(*moment) : nlohmann::ordered_json(nullptr);
}
