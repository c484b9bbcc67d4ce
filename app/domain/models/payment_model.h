#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

struct PaymentModel {
    int id = 0;  // 0 for a payment not stored yet
    int invoiceId = 0;
    int methodId = 0;
    double amount = 0.0;  // part of the sale's total paid in this method
    std::optional<double> receivedAmount;
    std::optional<double> changeGiven;
    QDateTime date;
    std::optional<QString> note;
};
