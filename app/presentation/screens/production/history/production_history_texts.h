#pragma once
// What a history card says about one order: its item lines, the figures and
// the review status.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/orders/production_review_rules.h"

#include <QString>
#include <QStringList>

namespace production_history {

constexpr int kShownItems = 4;

// "3 Croissant", "2.5 Producto #9": the first four items of the order.
QStringList itemLines(const ProductionOrderWithItems& order, const production_orders::ProductNames& names);
// "y 2 más..." beyond four items, else empty.
QString moreItemsText(const ProductionOrderWithItems& order);
QString calculatedText(const ProductionOrder& order);
QString recommendedText(const ProductionOrder& order);
// The notes between typographic quotes; empty without notes.
QString notesText(const ProductionOrder& order);

enum class StatusTone { success, warning, error, muted };
struct HistoryStatus {
    QString icon{};
    StatusTone tone = StatusTone::muted;
    QString text{};
    bool operator==(const HistoryStatus&) const = default;
};
HistoryStatus historyStatus(const ProductionOrder& order);

}  // namespace production_history
