#pragma once
// The production_calibrations table over a connection; its rows are in production_calibrations_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/production/production_calibrations_row.h"

TOLVANO_TABLE(ProductionCalibrationRow, ProductionCalibrationsCompanion, ProductionCalibrationsTable,
              "production_calibrations", PRODUCTION_CALIBRATIONS_COLUMNS)
