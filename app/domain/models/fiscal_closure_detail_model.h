#pragma once
// One counted payment method of a closed fiscal closure.

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

struct FiscalClosureDetailModel {
    qint64 id = 0;  // 0 until stored
    qint64 closureId = 0;
    QString paymentMethod;  // the method's name
    double expectedAmount = 0.0;
    double countedAmount = 0.0;
    double difference = 0.0;  // counted - expected: positive is a surplus
    std::optional<QString> note;
    QDateTime createdAt;

    bool operator==(const FiscalClosureDetailModel&) const = default;

    nlohmann::ordered_json toJson() const;
};
