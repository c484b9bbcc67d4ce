#pragma once
// The cloud sync service as the phone app's mirror would see it: every call
// is recorded, one line per call, and none fails unless told to.

#include "infrastructure/services/cloud/cloud_sync_service.h"

#include <QStringList>
#include <stdexcept>

class RecordingCloudSync final : public CloudSyncService {
public:
    QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                        double openingAmount) override {
        calls << QStringLiteral("opened %1 #%2 %3")
                     .arg(businessId.value_or(QStringLiteral("-")))
                     .arg(closureId)
                     .arg(openingAmount, 0, 'f', 2);
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                       QString type, double amount, QString method, std::optional<QString> description,
                                       std::optional<QString> user, bool personalExpense,
                                       std::optional<QDateTime>) override {
        calls << QStringLiteral("movement %1 #%2 m%3 %4 %5 %6 %7 %8 %9")
                     .arg(businessId.value_or(QStringLiteral("-")))
                     .arg(closureId)
                     .arg(movementId)
                     .arg(method, type)
                     .arg(amount, 0, 'f', 2)
                     .arg(description.value_or(QStringLiteral("-")), user.value_or(QStringLiteral("-")))
                     .arg(personalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool personalExpense) override {
        calls << QStringLiteral("flag %1 #%2 m%3 %4")
                     .arg(businessId)
                     .arg(closureId)
                     .arg(movementId)
                     .arg(personalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }

    QStringList calls;
    bool fail = false;
};
