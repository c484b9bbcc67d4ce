#pragma once
// A pay period, open or closed, with its report snapshot and how that
// report was delivered.

#include "domain/enums/period_status.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct PayrollPeriodModel {
    qint64 id = 0;
    std::optional<QString> name;
    QDateTime startDate;
    std::optional<QDateTime> endDate;
    PeriodStatus status = PeriodStatus::active;
    double totalAmount = 0.0;
    std::optional<QString> reportJson;
    std::optional<QString> emailStatus;
    std::optional<QDateTime> emailSentAt;
    std::optional<QString> emailError;
    std::optional<QString> printStatus;
    std::optional<QDateTime> printedAt;

    bool operator==(const PayrollPeriodModel&) const = default;
};
