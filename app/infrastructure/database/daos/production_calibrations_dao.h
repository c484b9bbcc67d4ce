#pragma once
// The stored calibration versions; at most one is active at a time.

#include "core/app_error.h"
#include "core/state/watched_query.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/production/production_calibrations_row.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A restore of a version that is not stored; the active one stays active.
class CalibrationVersionNotFoundError : public AppError {
public:
    explicit CalibrationVersionNotFoundError(qint64 id);
};

class ProductionCalibrationsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Fails when two rows are active.
    std::optional<ProductionCalibrationRow> getActiveCalibration();
    // The same read, again after each commit that touches the table; two
    // active rows publish an error.
    std::unique_ptr<WatchedQuery<std::optional<ProductionCalibrationRow>>> watchActiveCalibration();
    // Newest first.
    std::vector<ProductionCalibrationRow> getAllVersions();
    // Stores the version as the only active one; returns its id.
    qint64 applyNewVersion(const ProductionCalibrationsCompanion& version);
    // Makes the stored version the only active one. An id that no row has
    // throws CalibrationVersionNotFoundError and changes nothing.
    void restoreVersion(qint64 id);
};
