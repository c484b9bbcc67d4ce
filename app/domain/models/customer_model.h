#pragma once
// A customer.

#include <QDateTime>
#include <QString>
#include <optional>

struct CustomerModel {
    qint64 id = 0;  // chosen by the caller: 1 is the default customer
    QString name;
    std::optional<QString> identification;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    QString customerType;
    QDateTime createdAt;
};
