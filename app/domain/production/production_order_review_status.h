#pragma once
// Whether a stored production order still awaits its review: any recorded
// outcome ("justa", "sobro", "falto") counts as reviewed.

#include <QString>

enum class ProductionOrderReviewStatus { pending, reviewed };

// "pending" or "reviewed", as the production history export writes them.
QString productionOrderReviewStatusName(ProductionOrderReviewStatus status);
// "ProductionOrderReviewStatus.pending", for logs.
QString productionOrderReviewStatusText(ProductionOrderReviewStatus status);

// For a production order row, or anything with an optional `result`.
template <class Order>
ProductionOrderReviewStatus reviewStatus(const Order& order) {
    return order.result ? ProductionOrderReviewStatus::reviewed : ProductionOrderReviewStatus::pending;
}

template <class Order>
bool isPendingReview(const Order& order) {
    return reviewStatus(order) == ProductionOrderReviewStatus::pending;
}
