#pragma once
// "Desde" and "Hasta" side by side. A tap opens the date picker from
// 1 January 2020 to today on the field's date (today without one); the day
// picked reaches the field's callback at 00:00:00. The row keeps no dates:
// it shows what its caller passes next.

#include "presentation/screens/reports/panels/compact_date_field.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;

class CompactDateRangeRow : public QWidget {
    Q_OBJECT
public:
    using DateCallback = std::function<void(const QDateTime&)>;

    // `clock` (none: the machine's) says what today is; it must outlive the row.
    CompactDateRangeRow(std::optional<QDateTime> start, std::optional<QDateTime> end, DateCallback onStart,
                        DateCallback onEnd, const Clock* clock = nullptr, QWidget* parent = nullptr);

    void setDates(std::optional<QDateTime> start, std::optional<QDateTime> end);
    CompactDateField* startField() const { return _start; }
    CompactDateField* endField() const { return _end; }

private:
    // The choice behind both fields.
    QCoro::Task<void> _pick(QWidget* context, std::optional<QDateTime> current, DateCallback callback);
    CompactDateField* _start;
    CompactDateField* _end;
    const Clock& _clock;
};
