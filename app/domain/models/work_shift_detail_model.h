#pragma once
// One counted payment method of a closed work shift.

#include <QString>

struct WorkShiftDetailModel {
    qint64 id = 0;
    qint64 workShiftId = 0;
    QString paymentMethod;  // the method's name
    double expectedAmount = 0.0;
    double countedAmount = 0.0;
    double difference = 0.0;

    bool operator==(const WorkShiftDetailModel&) const = default;
};
