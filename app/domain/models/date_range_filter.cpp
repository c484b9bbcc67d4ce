/*
 * Builds a report range that counts today as a full day: on 30 January it starts at 1 January
 * 00:00:00.
 */
#include "domain/models/date_range_filter.h"

#include "core/clock.h"

DateRangeFilter DateRangeFilter::lastDays(const Clock& clock) {
    const QDate today = clock.now().date();
    const QDateTime startOfToday(today, QTime(0, 0));
    // 29 × 24 hours back from today's midnight.
    return {startOfToday.addSecs(-29LL * 24 * 3600), QDateTime(today, QTime(23, 59, 59))};
}
