/*
 * Keeps the list of recent orders and passes order writes to the repository. The list is not tied
 * to table changes, so the three writes share one pattern: store first, then invalidate the list.
 * Nothing is caught in the writer, so an exception from the repository skips the refresh.
 */
#include "presentation/providers/production/production_order_notifiers.h"

RecentProductionOrdersNotifier::RecentProductionOrdersNotifier(ProductionOrderRepository& repository)
    : _repository(repository) {
    // The first read happens during construction, so a new list does not wait for a caller to ask.
    invalidate();
}

void RecentProductionOrdersNotifier::invalidate() {
    _reload([this] { return _repository.getRecentOrders(); });
}

ProductionOrderNotifier::ProductionOrderNotifier(ProductionOrderRepository& repository,
                                                 RecentProductionOrdersNotifier& recent)
    : _repository(repository), _recent(recent) {}

qint64 ProductionOrderNotifier::createOrder(const QString& calibrationVersion, const std::optional<QString>& createdBy,
                                            const ProductionMassTypeCalibration& massType,
                                            const ProductionCalculationResult& calculation,
                                            const std::optional<SubProductBreakdowns>& breakdowns) {
    // The id is kept in a local because the list must be refreshed between the write and the
    // return.
    const qint64 id = _repository.createOrder(calibrationVersion, createdBy, massType, calculation, breakdowns);
    _recent.invalidate();
    return id;
}

void ProductionOrderNotifier::updateOrder(const QString& calibrationVersion,
                                          const ProductionMassTypeCalibration& massType, qint64 orderId,
                                          const ProductionCalculationResult& calculation,
                                          const std::optional<SubProductBreakdowns>& breakdowns) {
    _repository.updateOrder(calibrationVersion, massType, orderId, calculation, breakdowns);
    // An update changes no id, yet the list holds the orders with their lines and would otherwise
    // show the old ones.
    _recent.invalidate();
}

void ProductionOrderNotifier::closeOrder(qint64 orderId, double preparedKg, const QString& result,
                                         std::optional<double> leftoverKg, std::optional<double> shortageKg,
                                         const std::optional<QString>& notes) {
    // Leftover and shortage are passed on as given, so an absent amount stays distinct from 0.
    _repository.closeOrder(orderId, preparedKg, result, leftoverKg, shortageKg, notes);
    _recent.invalidate();
}
