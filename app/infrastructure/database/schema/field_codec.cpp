/*
 * Holds the codec functions that need the shared text formatters, the JSON type error and the date
 * reader. A JSON date may be a whole number or an ISO text, and a text that parses in neither ISO
 * form throws.
 */
#include "infrastructure/database/schema/field_codec.h"

#include "core/format/date_patterns.h"
#include "core/format/real_text.h"

void throwJsonType(const QString& field, const char* expected, const Json& value) {
    throw JsonTypeError(QStringLiteral("type '%1' is not a subtype of type '%2' in field '%3'")
                            .arg(QString::fromLatin1(value.type_name()), QString::fromLatin1(expected), field));
}

QString FieldCodec<double>::text(double v) { return realText(v); }

QDateTime FieldCodec<QDateTime>::fromJson(const Json& j, const QString& field) {
    if (j.is_number_integer()) return QDateTime::fromMSecsSinceEpoch(j.get<qint64>());
    if (j.is_string()) {
        const QString text = QString::fromStdString(j.get_ref<const std::string&>());
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
        // A text with a Z or an offset keeps its instant and is only shown in local time, like the
        // dates read from the database.
        if (parsed.isValid()) return parsed.toLocalTime();
        throw JsonTypeError(QStringLiteral("Invalid date format '%1' in field '%2'").arg(text, field));
    }
    // Null, booleans, fractions, arrays and objects end up here.
    throwJsonType(field, "DateTime", j);
}

QString FieldCodec<QDateTime>::text(const QDateTime& v) { return v.toLocalTime().toString(DatePatterns::kStamp); }
