#pragma once
// One opening-to-closing cycle of the cash register.

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "domain/enums/closure_status.h"

struct FiscalClosureModel {
    qint64 id = 0;  // shown as the closing number
    QDateTime startDateTime;
    std::optional<QDateTime> endDateTime;  // absent while open
    double openingAmount = 0.0;
    double totalCash = 0.0;
    double totalCard = 0.0;
    ClosureStatus status = ClosureStatus::open;
    QString balanceStatus = QStringLiteral("ok");  // "ok", "sobrante" or "faltante"
    std::optional<QString> observations;

    bool operator==(const FiscalClosureModel&) const = default;

    FiscalClosureModel copyWith(std::optional<double> totalCash, std::optional<double> totalCard) const;

    // Snake-case keys as the cloud report expects; date-times as local ISO text.
    nlohmann::ordered_json toJson() const;
};
