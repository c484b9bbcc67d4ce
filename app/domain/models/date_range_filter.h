#pragma once
// The range of a report: both ends included, compared at whole seconds as
// the database stores them. A range is replaced, never changed in place.

#include <QDateTime>

class Clock;

struct DateRangeFilter {
    QDateTime start;
    QDateTime end;

    // Thirty calendar days up to today's 23:59:59, read from the clock once.
    static DateRangeFilter lastDays(const Clock& clock);

    bool operator==(const DateRangeFilter&) const = default;
};
