#pragma once
// The texts of the period card and its dialogs, apart from the widgets.

#include "presentation/overlays/toast.h"
#include "presentation/providers/employees/payroll_report_service.h"

#include <QDate>
#include <QString>
#include <chrono>

namespace period_texts {

// Day, month and year without leading zeros: 5/3/2025.
QString dayText(const QDate& day);

struct CloseOutcome {
    QString text{};
    QString icon{};
    ToastKind kind = ToastKind::info;
    std::chrono::milliseconds duration{4000};
};

// What a stored close did, in one message: what was done, and what failed
// with a pointer to where it can be retried.
CloseOutcome closeOutcome(const PayrollCloseResult& result);

}  // namespace period_texts
