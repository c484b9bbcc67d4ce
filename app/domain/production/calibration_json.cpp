/*
 * Reads typed members out of a JSON object and converts dates to and from text. The readers fetch
 * through member, which answers an absent key with null, so absent and null take the same path:
 * required readers reject it, optional ones return their default. A value of the wrong type throws
 * in both kinds, with the key named in the message.
 */
#include "domain/production/calibration_json.h"

#include <QTimeZone>
#include <nlohmann/json.hpp>

namespace calibration_json {

namespace {
const Json& nullJson() {
    // Static because member hands out a reference to it that must outlive the call.
    static const Json null;
    return null;
}

[[noreturn]] void typeError(const char* key, const char* expected) {
    throw CalibrationTypeError(std::string("El campo \"") + key + "\" falta o no es " + expected + ".");
}
}  // namespace

const Json& object(const Json& value, const char* what) {
    if (!value.is_object()) throw CalibrationTypeError(std::string(what) + " no es un objeto JSON.");
    return value;
}

const Json& member(const Json& object, const char* key) {
    const auto it = object.find(key);
    // The reference points into the object passed in, so that object must outlive its use.
    return it == object.end() ? nullJson() : *it;
}

QString requiredString(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_string()) typeError(key, "un texto");
    return QString::fromStdString(value.get<std::string>());
}

qint64 requiredInteger(const Json& object, const char* key) {
    const Json& value = member(object, key);
    // Tests how the number is stored: 3 passes, 3.0 does not.
    if (!value.is_number_integer()) typeError(key, "un número entero");
    return value.get<qint64>();
}

double requiredNumber(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_number()) typeError(key, "un número");
    return value.get<double>();
}

std::optional<double> optionalNumber(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_number()) typeError(key, "un número");
    return value.get<double>();
}

std::optional<QString> optionalString(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) typeError(key, "un texto");
    return QString::fromStdString(value.get<std::string>());
}

bool optionalBool(const Json& object, const char* key, bool fallback) {
    const Json& value = member(object, key);
    if (value.is_null()) return fallback;
    if (!value.is_boolean()) typeError(key, "verdadero/falso");
    return value.get<bool>();
}

const Json& optionalArray(const Json& object, const char* key) {
    // Returned by reference, so callers can loop over it after this function ends.
    static const Json empty = Json::array();
    const Json& value = member(object, key);
    if (value.is_null()) return empty;
    if (!value.is_array()) typeError(key, "una lista");
    return value;
}

Json text(const QString& value) { return value.toStdString(); }

QString isoUtc(const QDateTime& moment) {
    // The Z is quoted literal text, so the conversion to UTC must come first: 10:00 at UTC-5 is
    // written as 15:00:00.000Z.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QDateTime parseIso(const QString& text) {
    // Index 10 is the position just after a ten-character yyyy-MM-dd, so later blanks stay
    // untouched.
    QString iso = text.trimmed();
    // The date and the time may also be joined by a blank.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid()) throw CalibrationFormatError(("Fecha inválida (se espera ISO-8601): " + text).toStdString());
    return parsed;
}

}  // namespace calibration_json
