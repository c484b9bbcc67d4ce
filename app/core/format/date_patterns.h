#pragma once
// The date patterns the program writes, by name, for LocaleFormat::date and
// QDateTime::toString, so that every place showing the same kind of moment
// writes it alike. The examples are 5 January 2024 at 13:45:30.250;
// names of months and day periods follow the locale asked for.

#include <QString>

namespace DatePatterns {

// Days and times on screens and documents.
inline const QString kDay = QStringLiteral("dd/MM/yyyy");            // 05/01/2024
inline const QString kDayTime = QStringLiteral("dd/MM/yyyy HH:mm");  // 05/01/2024 13:45
inline const QString kDayTime12 = QStringLiteral("dd/MM/yyyy hh:mm a");
inline const QString kDayDashTime12 = QStringLiteral("dd/MM/yyyy - hh:mm a");
inline const QString kDayMonthTime = QStringLiteral("dd/MM HH:mm");       // 05/01 13:45
inline const QString kNumericDayTime = QStringLiteral("d/M/yyyy HH:mm");  // 5/1/2024 13:45
inline const QString kTime12 = QStringLiteral("hh:mm a");
inline const QString kTime12Unpadded = QStringLiteral("h:mm a");
inline const QString kDayOfMonth = QStringLiteral("dd MMM");
inline const QString kDayOfMonthYear = QStringLiteral("dd MMM yyyy");
inline const QString kDayOfMonthTime = QStringLiteral("dd MMM • HH:mm");
inline const QString kShortDateTime12 = QStringLiteral("d MMM yyyy · h:mm a");
inline const QString kLongDateTime12 = QStringLiteral("EEEE d MMMM, yyyy • h:mm a");
inline const QString kSpokenDay = QStringLiteral("d 'de' MMMM");
inline const QString kSpokenDate = QStringLiteral("d 'de' MMMM yyyy");
inline const QString kSpokenFullDate = QStringLiteral("d 'de' MMMM 'de' y");

// Machine-readable moments: stored fields, the log, file names and exports.
inline const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");       // 2024-01-05 13:45:30.250
inline const QString kStampSeconds = QStringLiteral("yyyy-MM-dd HH:mm:ss");    // 2024-01-05 13:45:30
inline const QString kIsoDay = QStringLiteral("yyyy-MM-dd");                   // 2024-01-05
inline const QString kIsoLocal = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");  // 2024-01-05T13:45:30.250

}  // namespace DatePatterns
