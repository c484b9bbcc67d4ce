#pragma once
// The cloud sync service as the phone app's mirror would see it: every call
// is recorded, one line per call, and none fails unless told to.

#include "infrastructure/services/cloud/cloud_sync_service.h"

#include <QStringList>
#include <stdexcept>

class RecordingCloudSync final : public CloudSyncService {
public:
    QCoro::Task<void> syncClosureOpened(QString businessId, qint64 closureId, double openingAmount) override {
        calls << QStringLiteral("opened %1 #%2 %3").arg(businessId).arg(closureId).arg(openingAmount, 0, 'f', 2);
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> syncCashMovement(QString businessId, qint64 closureId, std::optional<QString> description,
                                       QString methodName, qint64 movementId, bool isPersonalExpense, double amount,
                                       QString type, QString userName) override {
        calls << QStringLiteral("movement %1 #%2 m%3 %4 %5 %6 %7 %8 %9")
                     .arg(businessId)
                     .arg(closureId)
                     .arg(movementId)
                     .arg(methodName, type)
                     .arg(amount, 0, 'f', 2)
                     .arg(description.value_or(QStringLiteral("-")), userName)
                     .arg(isPersonalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool isPersonalExpense) override {
        calls << QStringLiteral("flag %1 #%2 m%3 %4")
                     .arg(businessId)
                     .arg(closureId)
                     .arg(movementId)
                     .arg(isPersonalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }

    QStringList calls;
    bool fail = false;
};
