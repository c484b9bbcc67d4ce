#pragma once
// Stored versions of the production calibration; at most one is active.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/production/production_calibrations_table.h"

#include <optional>

class ProductionCalibrationsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Two active rows are an error.
    std::optional<ProductionCalibrationRow> getActiveCalibration();
};
