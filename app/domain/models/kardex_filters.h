#pragma once
// The stock ledger's filters: a date range (used only with both ends), the
// products (none: all) and one movement type (none: all).

#include "domain/enums/stock_movement_type.h"

#include <QDateTime>
#include <optional>
#include <vector>

struct KardexFilters {
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    std::vector<qint64> productIds;
    std::optional<StockMovementType> type;

    // Each value given replaces the old one; an empty date keeps the old
    // date. `clearType` empties the type whatever `type` says.
    KardexFilters copyWith(std::optional<QDateTime> newFrom = std::nullopt,
                           std::optional<QDateTime> newTo = std::nullopt,
                           std::optional<std::vector<qint64>> newProductIds = std::nullopt,
                           std::optional<StockMovementType> newType = std::nullopt, bool clearType = false) const {
        KardexFilters next = *this;
        if (newFrom) next.from = newFrom;
        if (newTo) next.to = newTo;
        if (newProductIds) next.productIds = std::move(*newProductIds);
        if (clearType)
            next.type.reset();
        else if (newType)
            next.type = newType;
        return next;
    }

    bool operator==(const KardexFilters& other) const {
        return from == other.from && to == other.to && productIds == other.productIds &&
               (type ? std::optional<int>(type->index()) : std::nullopt) ==
                   (other.type ? std::optional<int>(other.type->index()) : std::nullopt);
    }
};
