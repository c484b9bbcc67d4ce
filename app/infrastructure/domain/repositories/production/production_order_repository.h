#pragma once
// Production orders as the production screens store, list and export them.
// Database errors reach the caller; create and update are each one
// transaction.

#include "domain/production/production_calibration.h"
#include "domain/production/production_mass_calculator.h"
#include "domain/production/production_order_with_items.h"
#include "domain/production/sub_product_breakdown.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
class DatabaseWorker;
namespace platform {
class FileDialogs;
}

class ProductionOrderRepository {
public:
    static constexpr qint64 kRecentLimit = 20;

    // With a worker the history export is read and written out there, off
    // the window's thread.
    ProductionOrderRepository(AppDatabase& database, const Clock& clock, DatabaseWorker* worker = nullptr);

    // Stamped now; returns the new order's id.
    qint64 createOrder(const QString& calibrationVersion, const std::optional<QString>& createdBy,
                       const ProductionMassTypeCalibration& massType, const ProductionCalculationResult& calculation,
                       const std::optional<SubProductBreakdowns>& breakdowns);
    // Rewrites the plan and replaces the lines; creation and review stay.
    void updateOrder(const QString& calibrationVersion, const ProductionMassTypeCalibration& massType, qint64 orderId,
                     const ProductionCalculationResult& calculation,
                     const std::optional<SubProductBreakdowns>& breakdowns);
    // Writes all five review columns as given; an absent value clears its column.
    void closeOrder(qint64 orderId, double preparedKg, const QString& result, std::optional<double> leftoverKg,
                    std::optional<double> shortageKg, const std::optional<QString>& notes);
    // The 20 newest, newest first.
    std::vector<ProductionOrderWithItems> getRecentOrders();
    // Asks through `dialogs` where to save the whole history; false when the
    // user cancelled.
    // A failed write throws and leaves any file there as it was.
    QCoro::Task<bool> exportHistoryToFile(platform::FileDialogs& dialogs);

private:
    AppDatabase& _database;
    const Clock& _clock;
    DatabaseWorker* _worker;
};

// The export's bytes: {"productionHistory": [...]}, two-space indentation, UTF-8.
QByteArray productionHistoryJson(const std::vector<ProductionOrderWithItems>& orders);
