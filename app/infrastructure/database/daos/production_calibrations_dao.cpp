#include "infrastructure/database/daos/production_calibrations_dao.h"

#include "infrastructure/database/app_database.h"

std::optional<ProductionCalibrationRow> ProductionCalibrationsDao::getActiveCalibration() {
    return database().productionCalibrations().selectSingle(QStringLiteral("WHERE is_active = 1"));
}
