/*
 * Keeps calibration versions and switches which one is active. Both ways of switching first clear
 * the flag on the whole table and then set it on one row, inside one transaction, so a failure
 * between the two steps leaves the earlier active version in place. Readers rely on this when they
 * expect one active row at most.
 */
#include "infrastructure/database/daos/production_calibrations_dao.h"

#include "infrastructure/database/app_database.h"

namespace {
const QString clearActive = QStringLiteral("UPDATE \"production_calibrations\" SET \"is_active\" = 0");
// Names the table that the hand-written statement changes and that the watched query depends on.
const TableSet calibrations{QStringLiteral("production_calibrations")};
}  // namespace

CalibrationVersionNotFoundError::CalibrationVersionNotFoundError(qint64 id)
    : AppError(QStringLiteral("No existe la versión de calibración #%1; la calibración activa no cambió.")
                   .arg(id)
                   .toStdString()) {}

std::optional<ProductionCalibrationRow> ProductionCalibrationsDao::getActiveCalibration() {
    // The query has no LIMIT, so that a second active row is noticed instead of being silently
    // dropped.
    auto rows = database().productionCalibrations().select(QStringLiteral("WHERE \"is_active\" = 1"));
    if (rows.size() > 1)
        throw std::runtime_error("Expected exactly one element, but got " + std::to_string(rows.size()));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::unique_ptr<WatchedQuery<std::optional<ProductionCalibrationRow>>>
ProductionCalibrationsDao::watchActiveCalibration() {
    return std::make_unique<WatchedQuery<std::optional<ProductionCalibrationRow>>>(
        database().connection().bus(), calibrations, [this] { return getActiveCalibration(); });
}

std::vector<ProductionCalibrationRow> ProductionCalibrationsDao::getAllVersions() {
    return database().productionCalibrations().select(QStringLiteral("ORDER BY \"created_at\" DESC"));
}

qint64 ProductionCalibrationsDao::applyNewVersion(const ProductionCalibrationsCompanion& version) {
    // The flag is set on a copy, so the version becomes active whatever the caller put in
    // isActive.
    ProductionCalibrationsCompanion active = version;
    active.isActive = true;
    return database().connection().transaction([&] {
        // Clearing must come before the insert, or the new row would lose its flag too.
        database().connection().execute(clearActive, {}, calibrations);
        return database().productionCalibrations().insert(active);
    });
}

void ProductionCalibrationsDao::restoreVersion(qint64 id) {
    database().connection().transaction([&] {
        database().connection().execute(clearActive, {}, calibrations);
        ProductionCalibrationsCompanion active;
        active.isActive = true;
        // Rolling back keeps the previous version active rather than none.
        if (database().productionCalibrations().update(active, QStringLiteral("\"id\" = ?"), {id}) == 0)
            throw CalibrationVersionNotFoundError(id);
    });
}
