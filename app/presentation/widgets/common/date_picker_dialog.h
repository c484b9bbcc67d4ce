#pragma once
// The date picker of the whole program: a month calendar shown as a layer
// of the window's dialog host, between an earliest and a latest day, opened
// on a preselected day (moved inside the range when it lies outside).
//
//   std::optional<QDate> day = co_await showDatePicker(this, {.initial = today, .first = {2020, 1, 1}, .last = today});

#include <qcoro/qcorotask.h>
#include <QDate>
#include <optional>

class QWidget;

struct DatePickerRequest {
    QDate initial{};
    QDate first{};
    QDate last{};
};

// The day picked, or none when the picker was dismissed or no window can
// show it.
QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* context, DatePickerRequest request);
