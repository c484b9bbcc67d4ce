#pragma once
// The stock report's filters. A category goes only through `clearCategory`.

#include <QtGlobal>
#include <optional>

struct InventoryStockFilters {
    std::optional<qint64> categoryId{};
    bool lowStockOnly = false;
    qint64 threshold = 5;  // at or under it a product counts as low

    struct Changes {
        std::optional<qint64> categoryId{};
        bool clearCategory = false;
        std::optional<bool> lowStockOnly{};
        std::optional<qint64> threshold{};
    };

    InventoryStockFilters copyWith(const Changes& changes) const {
        InventoryStockFilters next = *this;
        if (changes.clearCategory)
            next.categoryId.reset();
        else if (changes.categoryId)
            next.categoryId = changes.categoryId;
        if (changes.lowStockOnly) next.lowStockOnly = *changes.lowStockOnly;
        if (changes.threshold) next.threshold = *changes.threshold;
        return next;
    }

    bool operator==(const InventoryStockFilters&) const = default;
};
