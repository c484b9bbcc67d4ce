/*
 * Describes the calibration columns and builds their row type and change set, with version, JSON
 * text and source required.
 */
#pragma once
// Every stored version of the production calibration; one is active.

#include "infrastructure/database/schema/row_types.h"

// The schema does not limit is_active to one row, and version is not declared unique, so both
// rules rest on the code that writes here.
#define PRODUCTION_CALIBRATIONS_COLUMNS(C)                          \
    C(qint64, id, "id", autoIncrementKey())                         \
    C(QString, version, "version", spec())                          \
    C(QString, calibrationJson, "calibration_json", spec())         \
    C(bool, isActive, "is_active", spec().defaultsTo(false))        \
    C(QDateTime, createdAt, "created_at", spec().defaultsToToday()) \
    C(QString, source, "source", spec())                            \
    C(Opt<QString>, notes, "notes", spec())

TOLVANO_ROW_TYPES(
    ProductionCalibrationRow, ProductionCalibrationsCompanion, PRODUCTION_CALIBRATIONS_COLUMNS,
    // Every version the system stores is inserted as the active one.
    static ProductionCalibrationsCompanion insert(QString version, QString calibrationJson, QString source) {
        ProductionCalibrationsCompanion values;
        values.version = std::move(version);
        values.calibrationJson = std::move(calibrationJson);
        values.source = std::move(source);
        // Overrides the column default of false. This touches only the new row, so the previously
        // active one has to be switched off separately.
        values.isActive = true;
        return values;
    })
