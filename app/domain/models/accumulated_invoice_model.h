#pragma once
// An invoice paid with money of earlier days, recorded by amount against a
// closure. It is listed and reported, never added into the expected amounts.

#include <QDateTime>
#include <QString>
#include <optional>

struct AccumulatedInvoiceModel {
    qint64 id = 0;
    qint64 closureId = 0;
    double amount = 0.0;
    std::optional<QString> description;
    std::optional<qint64> userId;  // none when nobody was logged in
    QDateTime createdAt;

    bool operator==(const AccumulatedInvoiceModel&) const = default;
};
