/*
 * Builds the Spanish texts for mass types and order dates. Moments are converted to local time
 * before their calendar day is taken, so one instant can print as different days in different
 * zones.
 */
#include "domain/production/production_labels.h"

#include "core/clock.h"

#include <array>

namespace {
// Indexed by QDate::month() minus 1, as months count from 1, so the calendar order must stay.
const std::array<const char*, 12> kMonths{"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                          "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
}  // namespace

QString massTypeDisplayName(const QString& massTypeId) {
    if (massTypeId == QLatin1String("danesa")) return QStringLiteral("Pasta danesa");
    if (massTypeId == QLatin1String("salada")) return QStringLiteral("Masa salada");
    if (massTypeId == QLatin1String("dulce")) return QStringLiteral("Masa dulce");
    if (massTypeId == QLatin1String("baguette")) return QStringLiteral("Baguette");
    return massTypeId;
}

QString formatProductionDate(const QDateTime& moment) {
    const QDate date = moment.toLocalTime().date();
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1String(kMonths[std::size_t(date.month() - 1)]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatProductionDateLabel(const QDateTime& moment, const Clock& clock) {
    // Calendar days, so a zone change in between does not shift the label.
    const qint64 days = moment.toLocalTime().date().daysTo(clock.now().toLocalTime().date());
    const QString date = formatProductionDate(moment);
    // Days count from the moment to now: an order from 23:50 read at 00:10 gives 1 and "Ayer"
    // after only twenty minutes. A future date gives a negative count and takes the default.
    switch (days) {
        case 0:
            return QStringLiteral("Hoy · ") + date;
        case 1:
            return QStringLiteral("Ayer · ") + date;
        case 2:
            return QStringLiteral("Antier · ") + date;
        default:
            return date;
    }
}
