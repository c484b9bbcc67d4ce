#pragma once
// One line of a product's stock ledger.

#include "domain/enums/stock_movement_type.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct StockMovementModel {
    int id = 0;
    int productId = 0;
    StockMovementType type = StockMovementType::adjustmentIn;
    int quantity = 0;
    int previousStock = 0;
    int newStock = 0;
    std::optional<int> userId;
    std::optional<QString> note;
    QDateTime createdAt;
    std::optional<QString> productName;
    // Absent when the movement has no user or the user row is gone.
    std::optional<QString> userName;
};
