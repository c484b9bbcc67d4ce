#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

struct PaymentModel {
    qint64 id = 0;  // 0 for a payment not stored yet
    qint64 invoiceId = 0;
    qint64 methodId = 0;
    double amount = 0.0;  // part of the sale's total paid in this method
    std::optional<double> receivedAmount;
    std::optional<double> changeGiven;
    QDateTime date;
    std::optional<QString> note;
};
