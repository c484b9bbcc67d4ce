#pragma once
// A sale with the customer's and the seller's names.

#include <QDateTime>
#include <QString>
#include <optional>

struct InvoiceModel {
    qint64 id = 0;  // 0 for a sale not stored yet
    qint64 customerId = 0;
    QDateTime date;
    double subtotal = 0.0;
    std::optional<double> tax;
    double total = 0.0;
    qint64 fiscalCloseId = 0;
    qint64 userId = 0;
    bool isSynced = false;
    std::optional<qint64> workShiftId;
    bool isCredit = false;
    double balance = 0.0;
    QString status = QStringLiteral("active");
    std::optional<QString> customerName;
    std::optional<QString> userName;

    bool isVoided() const { return status == QLatin1String("voided"); }
    bool operator==(const InvoiceModel&) const = default;

    // The values copyWith may replace; an absent value keeps the field, so a
    // copy can set but never clear them.
    struct Changes {
        std::optional<QString> customerName = std::nullopt;
        std::optional<qint64> fiscalCloseId = std::nullopt;
        std::optional<bool> isSynced = std::nullopt;
        std::optional<qint64> userId = std::nullopt;
        std::optional<QString> userName = std::nullopt;
        std::optional<qint64> workShiftId = std::nullopt;
    };

    InvoiceModel copyWith(const Changes& changes) const {
        InvoiceModel copy = *this;
        if (changes.customerName) copy.customerName = changes.customerName;
        if (changes.fiscalCloseId) copy.fiscalCloseId = *changes.fiscalCloseId;
        if (changes.isSynced) copy.isSynced = *changes.isSynced;
        if (changes.userId) copy.userId = *changes.userId;
        if (changes.userName) copy.userName = changes.userName;
        if (changes.workShiftId) copy.workShiftId = changes.workShiftId;
        return copy;
    }
};
