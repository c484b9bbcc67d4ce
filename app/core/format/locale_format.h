#pragma once
// Number and date texts in the shop's locale (es_CR), and ISO-8601 texts.

#include <QDateTime>
#include <QString>

namespace LocaleFormat {

inline constexpr const char* kShopLocale = "es_CR";

// "#,##0.00" (or as many decimals as asked) with the locale's separators.
QString number(double value, int decimals = 2, const QString& locale = kShopLocale);
// "#,##0": whole number, grouped in thousands with the locale's separator.
QString wholeNumber(qint64 value, const QString& locale = kShopLocale);

// A date-time written with a date pattern in the usual letters (y, M, d, E,
// H, h, m, s, S, a and quoted literals), such as "dd/MM/yyyy hh:mm a" or
// "EEEE d MMMM, yyyy • h:mm a", with the month, weekday and day-period names
// of the locale.
QString date(const QDateTime& moment, const QString& pattern, const QString& locale = kShopLocale);

// Bytes in megabytes of 1,048,576, one decimal after a comma, no grouping:
// 2 621 440 gives "2,5 MB".
QString megabytes(qint64 bytes);

// "2024-01-05T13:45:00.000" in local time; a UTC moment ends in "Z".
QString isoText(const QDateTime& moment);

}  // namespace LocaleFormat
