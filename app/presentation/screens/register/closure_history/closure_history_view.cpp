/*
 * Turns the stored closures, a filter and a moment into what the history page shows. isActive is
 * the switch behind both listed and heading: one present field swaps the recent view for the
 * filter's own result. filterFrom builds such a filter from raw field values and leaves out what
 * it cannot read. The functions keep no state, and the caller passes in the current time.
 */
#include "presentation/screens/register/closure_history/closure_history_view.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"

#include <QStringList>
#include <algorithm>

namespace ClosureHistoryView {

bool isActive(const ClosureFilterState& filter) {
    return filter.start || filter.end || filter.status || filter.closureNumber;
}

std::vector<FiscalClosureModel> listed(const std::vector<FiscalClosureModel>& closures,
                                       const ClosureFilterState& filter, const QDateTime& now) {
    if (isActive(filter)) return closures;
    // The bound is strict: a closure that ended exactly kWindowSeconds before now is left out, one
    // that ended a second later is kept.
    const QDateTime since = now.addSecs(-kWindowSeconds);
    std::vector<FiscalClosureModel> recent;
    for (const FiscalClosureModel& closure : closures)
        if (closure.status == ClosureStatus::closed && closure.endDateTime && *closure.endDateTime > since)
            recent.push_back(closure);
    // The comparison may dereference both ends because the loop admits only closures that have
    // one. Closures with equal ends keep their incoming order.
    std::stable_sort(recent.begin(), recent.end(), [](const FiscalClosureModel& a, const FiscalClosureModel& b) {
        return *a.endDateTime > *b.endDateTime;
    });
    return recent;
}

// The fixed order lets two id sets be compared with ==: 9, 4, 7 and 7, 9, 4 both give 4, 7, 9.
std::vector<qint64> sortedIds(const std::vector<FiscalClosureModel>& closures) {
    std::vector<qint64> ids;
    ids.reserve(closures.size());
    for (const FiscalClosureModel& closure : closures) ids.push_back(closure.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString heading(const ClosureFilterState& filter) {
    if (!isActive(filter)) return QStringLiteral("Mostrando cierres de los últimos 7 días");
    QStringList parts;
    if (filter.start) parts << QStringLiteral("desde ") + dayText(*filter.start);
    if (filter.end) parts << QStringLiteral("hasta ") + dayText(*filter.end);
    QString text = QStringLiteral("Resultados filtrados ") + parts.join(u' ');
    if (filter.status) text += QStringLiteral(" (") + filter.status->toUpper() + u')';
    return text;
}

QString emptyText(bool filterActive) {
    return filterActive ? QStringLiteral("No hay cierres para los filtros aplicados 🔍")
                        : QStringLiteral("No hay cierres registrados en los últimos 7 días 📅");
}

QString dayText(const QDateTime& day) { return LocaleFormat::date(day, DatePatterns::kDay); }

QString momentText(const QDateTime& moment) { return LocaleFormat::date(moment, DatePatterns::kDayDashTime12); }

ClosureFilterState filterFrom(const QString& numberText, const std::optional<QDate>& start,
                              const std::optional<QDate>& end, const std::optional<QString>& status) {
    ClosureFilterState filter;
    // A missing or invalid date leaves the field unset, so it does not make the filter active.
    if (start && start->isValid()) filter.start = QDateTime(*start, QTime(0, 0));
    if (end && end->isValid()) filter.end = QDateTime(*end, QTime(0, 0));
    if (status) {
        const QString wanted = status->trimmed().toLower();
        if (!wanted.isEmpty()) filter.status = wanted;
    }
    bool isNumber = false;
    // The flag turns false for blank text as well as for "12a", so both leave closureNumber unset,
    // while " 12 " gives 12.
    const qint64 number = numberText.trimmed().toLongLong(&isNumber);
    if (isNumber) filter.closureNumber = number;
    return filter;
}

// With today in 2030 the first day is 1 January 2027, whatever the month.
PickerRange pickerRange(const QDate& today) { return {QDate(today.year() - 3, 1, 1), today}; }

StatusLook statusLook(const QString& balanceStatus) {
    // A status that matches neither comparison below, an empty one included, gets the success
    // look.
    const QString status = balanceStatus.trimmed().toLower();
    if (status == QStringLiteral("faltante"))
        return {QStringLiteral("Cierre con faltante"),
                QStringLiteral("Este cierre presentó un faltante en el balance."), QStringLiteral("cancel"),
                Tone::error};
    if (status == QStringLiteral("sobrante"))
        return {QStringLiteral("Cierre con sobrante"),
                QStringLiteral("Este cierre presentó un sobrante en el balance."), QStringLiteral("info"),
                Tone::warning};
    return {QStringLiteral("Cierre correcto"), QStringLiteral("Cierre completado correctamente, sin diferencias."),
            QStringLiteral("check_circle"), Tone::success};
}

}  // namespace ClosureHistoryView
