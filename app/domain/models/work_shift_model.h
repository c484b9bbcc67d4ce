#pragma once
// One cashier's work shift inside a fiscal closure.

#include <QDateTime>
#include <QString>
#include <optional>

struct WorkShiftModel {
    qint64 id = 0;
    qint64 fiscalClosureId = 0;
    qint64 userId = 0;
    QDateTime startTime;
    std::optional<QDateTime> endTime;  // absent while open
    double openingAmount = 0.0;
    double difference = 0.0;                  // found by the count at closing; 0.0 while open
    QString status = QStringLiteral("open");  // "open" or "closed"
    std::optional<QString> observations;

    bool operator==(const WorkShiftModel&) const = default;
};
