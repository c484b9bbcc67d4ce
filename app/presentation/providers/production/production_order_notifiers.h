#pragma once
// Production orders for the screens: the list of the newest ones and the
// writes, each of which reads that list again after it succeeded.

#include "core/state/list_notifier.h"
#include "infrastructure/domain/repositories/production/production_order_repository.h"

// The 20 newest orders with their lines, newest first.
class RecentProductionOrdersNotifier final : public ListNotifier<ProductionOrderWithItems> {
public:
    explicit RecentProductionOrdersNotifier(ProductionOrderRepository& repository);
    void invalidate();

private:
    ProductionOrderRepository& _repository;
};

// The only writer of orders. A failed write reaches the caller and leaves
// the list as it was.
class ProductionOrderNotifier final : public NotifierBase {
public:
    ProductionOrderNotifier(ProductionOrderRepository& repository, RecentProductionOrdersNotifier& recent);

    qint64 createOrder(const QString& calibrationVersion, const std::optional<QString>& createdBy,
                       const ProductionMassTypeCalibration& massType, const ProductionCalculationResult& calculation,
                       const std::optional<SubProductBreakdowns>& breakdowns);
    void updateOrder(const QString& calibrationVersion, const ProductionMassTypeCalibration& massType, qint64 orderId,
                     const ProductionCalculationResult& calculation,
                     const std::optional<SubProductBreakdowns>& breakdowns);
    void closeOrder(qint64 orderId, double preparedKg, const QString& result, std::optional<double> leftoverKg,
                    std::optional<double> shortageKg, const std::optional<QString>& notes);

private:
    ProductionOrderRepository& _repository;
    RecentProductionOrdersNotifier& _recent;
};
