#pragma once
// One line of a product's stock ledger.

#include "domain/enums/stock_movement_type.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct StockMovementModel {
    qint64 id = 0;
    qint64 productId = 0;
    StockMovementType type = StockMovementType::adjustmentIn;
    qint64 quantity = 0;
    qint64 previousStock = 0;
    qint64 newStock = 0;
    std::optional<qint64> userId;
    std::optional<QString> note;
    QDateTime createdAt;
    std::optional<QString> productName;
    // Absent when the movement has no user or the user row is gone.
    std::optional<QString> userName;
};
