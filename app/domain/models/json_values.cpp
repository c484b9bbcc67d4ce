/*
 * Turns Qt texts and dates into JSON strings, with an absent value becoming JSON null rather than
 * an empty string.
 */
#include "domain/models/json_values.h"

#include "core/format/locale_format.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json jsonText(const QString& text) { return text.toStdString(); }

nlohmann::ordered_json jsonText(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json jsonIsoDateTime(const QDateTime& moment) {
    // Converted first, so a moment held in UTC is written with the local clock's hour.
    return LocaleFormat::isoText(moment.toLocalTime()).toStdString();
}

nlohmann::ordered_json jsonIsoDateTime(const std::optional<QDateTime>& moment) {
    return moment ? jsonIsoDateTime(*moment) : nlohmann::ordered_json(nullptr);
}
