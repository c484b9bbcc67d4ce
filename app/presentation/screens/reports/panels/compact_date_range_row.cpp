/*
 * Lays two date fields side by side and runs one shared pick for both. A click starts _pick with
 * that field's current date and callback; the coroutine waits for the dialog and then hands the
 * chosen day on. The clock is asked at each click, so a row left open past midnight offers the new
 * day as its last.
 */
#include "presentation/screens/reports/panels/compact_date_range_row.h"

#include "core/clock.h"
#include "presentation/widgets/common/date_picker_dialog.h"

#include <QHBoxLayout>
#include <QPointer>

CompactDateRangeRow::CompactDateRangeRow(std::optional<QDateTime> start, std::optional<QDateTime> end,
                                         DateCallback onStart, DateCallback onEnd, const Clock* clock, QWidget* parent)
    : QWidget(parent), _clock(clock ? *clock : Clock::system()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    _start = new CompactDateField(QStringLiteral("Desde"), std::move(start), nullptr, this);
    _start->setObjectName(QStringLiteral("compactDateFrom"));
    _end = new CompactDateField(QStringLiteral("Hasta"), std::move(end), nullptr, this);
    _end->setObjectName(QStringLiteral("compactDateTo"));
    layout->addWidget(_start, 1);
    layout->addWidget(_end, 1);
    connect(_start, &QAbstractButton::clicked, this, [this, onStart] { _pick(this, _start->date(), onStart); });
    connect(_end, &QAbstractButton::clicked, this, [this, onEnd] { _pick(this, _end->date(), onEnd); });
}

void CompactDateRangeRow::setDates(std::optional<QDateTime> start, std::optional<QDateTime> end) {
    _start->setDate(std::move(start));
    _end->setDate(std::move(end));
}

// The date and the callback come by value because the coroutine outlives the click that started
// it.
QCoro::Task<void> CompactDateRangeRow::_pick(QWidget* context, std::optional<QDateTime> current,
                                             DateCallback callback) {
    const QPointer<QWidget> self(this);
    const QDate today = _clock.now().date();
    DatePickerRequest request;
    request.first = QDate(2020, 1, 1);
    request.last = today;
    request.initial = current ? current->date() : today;
    QCoro::Task<std::optional<QDate>> shown = showDatePicker(context, request);
    const std::optional<QDate> day = co_await std::move(shown);
    // The row can be destroyed while the dialog is open, so self is tested before anything else; a
    // dialog closed without a choice gives no day, and nothing is reported.
    if (!self || !day || !callback) co_return;
    callback(QDateTime(*day, QTime(0, 0)));
}

#include "moc_compact_date_range_row.cpp"
