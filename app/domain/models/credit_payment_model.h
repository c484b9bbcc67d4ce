#pragma once
// Money paid against the debt of a credit sale: the advance of the sale or a
// later payment ("Abonos").

#include <QDateTime>
#include <QString>
#include <optional>

struct CreditPaymentModel {
    qint64 id = 0;
    qint64 customerId = 0;
    qint64 invoiceId = 0;
    qint64 methodId = 0;
    qint64 fiscalCloseId = 0;
    std::optional<qint64> workShiftId;
    double amount = 0.0;
    QDateTime date;
    std::optional<QString> note;

    bool operator==(const CreditPaymentModel&) const = default;
};
