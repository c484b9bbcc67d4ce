/*
 * Gives the two review states their texts; the log form is the export name with the enumeration's
 * name in front.
 */
#include "domain/production/production_order_review_status.h"

QString productionOrderReviewStatusName(ProductionOrderReviewStatus status) {
    return status == ProductionOrderReviewStatus::pending ? QStringLiteral("pending") : QStringLiteral("reviewed");
}

QString productionOrderReviewStatusText(ProductionOrderReviewStatus status) {
    return QStringLiteral("ProductionOrderReviewStatus.") + productionOrderReviewStatusName(status);
}
