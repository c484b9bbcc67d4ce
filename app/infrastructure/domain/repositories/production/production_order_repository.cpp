/*
 * Turns a finished mass calculation into an order with its lines, and stored orders back into a
 * JSON document for export. Creating and updating share one line builder, so units, coefficients
 * and breakdowns are derived the same way, and both hand the order and its lines to the DAO in a
 * single call. Export runs the other way: rows become bytes, through the worker's connection when
 * there is one, and the bytes wait in memory until the save dialog yields a path. The clock
 * supplies both the creation time and the date in the suggested file name.
 */
#include "infrastructure/domain/repositories/production/production_order_repository.h"

#include "core/clock.h"
#include "core/files/saved_file.h"
#include "core/format/date_patterns.h"
#include "domain/production/calibration_json.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/production_orders_dao.h"
#include "infrastructure/database/worker/database_worker.h"
#include "platform/file_dialogs.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Used as the row limit of the export, where the recent list passes 20 to the same DAO read.
constexpr qint64 kWholeHistory = 1000000;

// An absent value becomes JSON null, so the key stays in the export; a present 0 stays a number
// and can be told apart from "not recorded".
ordered_json optionalNumber(const std::optional<double>& value) { return value ? ordered_json(*value) : nullptr; }
ordered_json optionalText(const std::optional<QString>& value) {
    return value ? ordered_json(value->toStdString()) : nullptr;
}

ordered_json itemJson(const ProductionOrderItem& item) {
    ordered_json json{{"productId", item.productId},
                      {"quantity", item.quantity},
                      {"unit", item.unit.toStdString()},
                      {"coefficientUsedKg", item.coefficientUsedKg}};
    // The key "subProducts" is left out when the line has no breakdown, unlike the order's
    // optional fields, which are exported as null.
    if (item.subProductBreakdownJson) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object either. So broken JSON and valid JSON of another shape, such as [1], both end in
        // the error below, which names the product and stops the whole export.
        ordered_json stored = ordered_json::parse(item.subProductBreakdownJson->toStdString(), nullptr, false);
        if (!stored.is_object())
            throw std::runtime_error(
                QStringLiteral("El desglose de sub-productos del producto #%1 no es válido; no se exportó nada.")
                    .arg(item.productId)
                    .toStdString());
        // Stored as a nested object, not as a string holding escaped JSON.
        json["subProducts"] = std::move(stored);
    }
    return json;
}

ordered_json orderJson(const ProductionOrderWithItems& entry) {
    const ProductionOrder& order = entry.order;
    ordered_json items = ordered_json::array();
    for (const ProductionOrderItem& item : entry.items) items.push_back(itemJson(item));
    // The keys appear in the file in the order written here, because ordered_json keeps insertion
    // order. The review status is derived from the result alone: an order without one exports as
    // "pending" with a null result, even if other review values are set.
    return ordered_json{{"createdAt", calibration_json::isoUtc(order.createdAt).toStdString()},
                        {"massTypeId", order.massTypeId.toStdString()},
                        {"calibrationVersion", order.calibrationVersion.toStdString()},
                        {"items", std::move(items)},
                        {"calculatedKg", order.calculatedKg},
                        {"recommendedKg", order.recommendedKg},
                        {"preparedKg", optionalNumber(order.preparedKg)},
                        {"reviewStatus", order.result ? "reviewed" : "pending"},
                        {"result", optionalText(order.result)},
                        {"leftoverKg", optionalNumber(order.leftoverKg)},
                        {"shortageKg", optionalNumber(order.shortageKg)},
                        {"notes", optionalText(order.notes)}};
}

// The lines of an order from a calculation, in its order.
std::vector<ProductionOrderItemsCompanion> itemsFor(const ProductionMassTypeCalibration& massType,
                                                    const ProductionCalculationResult& calculation,
                                                    const std::optional<SubProductBreakdowns>& breakdowns) {
    std::vector<ProductionOrderItemsCompanion> items;
    items.reserve(calculation.details.size());
    for (const ProductionCalculationDetail& detail : calculation.details) {
        // The coefficient is looked up only for its unit and may be missing from the calibration;
        // the line then falls back to "unidad". The kilograms come from the calculation detail, so
        // they don't depend on this lookup.
        const ProductionCoefficient* coefficient = massType.coefficientFor(detail.productId);
        ProductionOrderItemsCompanion item = ProductionOrderItemsCompanion::insert(
            0, detail.productId, detail.quantity, coefficient ? coefficient->unit : QStringLiteral("unidad"),
            detail.coefficientKg);
        // Without a breakdown map, or without an entry for this product, the column is left
        // untouched in the companion.
        if (breakdowns)
            if (const auto found = breakdowns->find(detail.productId); found != breakdowns->end())
                item.subProductBreakdownJson = std::optional<QString>(subProductBreakdownJson(found->second));
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

QByteArray productionHistoryJson(const std::vector<ProductionOrderWithItems>& orders) {
    ordered_json history = ordered_json::array();
    for (const ProductionOrderWithItems& order : orders) history.push_back(orderJson(order));
    // The inner braces are one key and value pair, which the library reads as an object. With no
    // orders the key is still there, holding an empty array.
    const ordered_json document{{"productionHistory", std::move(history)}};
    return QByteArray::fromStdString(document.dump(2));
}

// Database and clock are kept by reference and must outlive the repository. The worker may be
// null, which makes the export read on the main connection.
ProductionOrderRepository::ProductionOrderRepository(AppDatabase& database, const Clock& clock, DatabaseWorker* worker)
    : _database(database), _clock(clock), _worker(worker) {}

qint64 ProductionOrderRepository::createOrder(const QString& calibrationVersion,
                                              const std::optional<QString>& createdBy,
                                              const ProductionMassTypeCalibration& massType,
                                              const ProductionCalculationResult& calculation,
                                              const std::optional<SubProductBreakdowns>& breakdowns) {
    ProductionOrdersCompanion order = ProductionOrdersCompanion::insert(massType.id, calibrationVersion,
                                                                        calculation.totalKg, calculation.recommendedKg);
    order.createdAt = _clock.now();
    // Set only when a creator is known; otherwise the companion's field stays as insert() left it.
    if (createdBy) order.createdBy = createdBy;
    return _database.productionOrdersDao().createOrder(itemsFor(massType, calculation, breakdowns), order);
}

void ProductionOrderRepository::updateOrder(const QString& calibrationVersion,
                                            const ProductionMassTypeCalibration& massType, qint64 orderId,
                                            const ProductionCalculationResult& calculation,
                                            const std::optional<SubProductBreakdowns>& breakdowns) {
    // Starts from an empty companion and sets just the four plan fields, which is how the creation
    // and review columns stay out of the update. Setting another field here would overwrite what
    // the order already has.
    ProductionOrdersCompanion plan;
    plan.massTypeId = massType.id;
    plan.calibrationVersion = calibrationVersion;
    plan.calculatedKg = calculation.totalKg;
    plan.recommendedKg = calculation.recommendedKg;
    _database.productionOrdersDao().updateOrder(itemsFor(massType, calculation, breakdowns), plan, orderId);
}

void ProductionOrderRepository::closeOrder(qint64 orderId, double preparedKg, const QString& result,
                                           std::optional<double> leftoverKg, std::optional<double> shortageKg,
                                           const std::optional<QString>& notes) {
    _database.productionOrdersDao().closeOrder(orderId, preparedKg, result, leftoverKg, shortageKg, notes);
}

std::vector<ProductionOrderWithItems> ProductionOrderRepository::getRecentOrders() {
    return _database.productionOrdersDao().getRecentOrders(kRecentLimit);
}

// A coroutine that uses the repository and `dialogs` again after each suspension, so both must
// live until the task has finished.
QCoro::Task<bool> ProductionOrderRepository::exportHistoryToFile(platform::FileDialogs& dialogs) {
    // Built before the dialog opens, so a broken history fails before the user chooses.
    QByteArray bytes;
    if (_worker) {
        // The lambda captures nothing and reads through the connection it is given, so the main
        // connection is not touched from the worker. Building the JSON there too means an invalid
        // breakdown throws inside the worker's job.
        auto built = _worker->run([](SqliteConnection& connection) {
            return productionHistoryJson(ProductionOrdersDao::recentOrdersOn(connection, kWholeHistory));
        });
        bytes = co_await std::move(built);
    } else {
        bytes = productionHistoryJson(_database.productionOrdersDao().getRecentOrders(kWholeHistory));
    }
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Exportar historial de producción");
    request.suggestedName = QStringLiteral("tolvano_production_history_") +
                            _clock.now().date().toString(DatePatterns::kIsoDay) + QStringLiteral(".json");
    request.extension = QStringLiteral("json");
    QCoro::Task<std::optional<QString>> asked = dialogs.saveFile(request);
    const std::optional<QString> path = co_await std::move(asked);
    // Cancelling drops the bytes already built and is reported as false; a failed write is an
    // exception instead, so callers can tell the two apart.
    if (!path) co_return false;
    SavedFile::write(*path, bytes);
    co_return true;
}
